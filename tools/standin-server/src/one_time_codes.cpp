#include "one_time_codes.h"

#include "crypto.h"

namespace standin {
namespace {
constexpr std::int64_t kLifetimeMs = 10 * 60 * 1000;
constexpr int kMaxWrongTries = 5;
} // namespace

OneTimeCodes::OneTimeCodes() : _key(crypto::randomBytes(32)) {}

std::string OneTimeCodes::issue(const std::string &staffId, const std::string &purpose, Json details, std::int64_t now)
{
    const std::string code = crypto::randomDigits(6);
    _pending[staffId] = {purpose, crypto::hmacSha256(_key, code), std::move(details), now + kLifetimeMs, 0};
    return code;
}

std::optional<Json> OneTimeCodes::redeem(const std::string &staffId, const std::string &purpose,
                                         const std::string &code, std::int64_t now)
{
    const auto it = _pending.find(staffId);
    if (it == _pending.end() || it->second.purpose != purpose)
        return std::nullopt;
    if (now > it->second.expiresMs) {
        _pending.erase(it);
        return std::nullopt;
    }
    if (!crypto::constantTimeEquals(crypto::hmacSha256(_key, code), it->second.codeHash)) {
        if (++it->second.wrongTries >= kMaxWrongTries)
            _pending.erase(it);
        return std::nullopt;
    }
    Json details = std::move(it->second.details);
    _pending.erase(it);
    return details;
}

} // namespace standin
