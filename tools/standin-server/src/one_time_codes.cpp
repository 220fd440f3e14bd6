#include "one_time_codes.h"

#include "crypto.h"
#include "dates.h"

#include <cstdio>

namespace standin {

OneTimeCodes::OneTimeCodes() : _key(crypto::randomBytes(32)), _startedMs(dates::nowMs()) {}

std::string OneTimeCodes::accountOf(const std::string &purpose, const std::string &staffId)
{
    return purpose + ":" + staffId;
}

bool OneTimeCodes::isLocked(const std::string &account, std::int64_t now)
{
    forgetStale(now);
    const auto it = _tries.find(account);
    return it != _tries.end() && now < it->second.lockedUntilMs;
}

std::optional<std::string> OneTimeCodes::issue(const std::string &staffId, const std::string &account, Json details,
                                               std::int64_t now)
{
    if (isLocked(account, now))
        return std::nullopt;
    const std::string code = crypto::randomDigits(6);
    _pending[staffId] = {account, crypto::hmacSha256(_key, code), std::move(details), now + kLifetimeMs};
    return code;
}

OneTimeCodes::Redemption OneTimeCodes::redeem(const std::string &staffId, const std::string &purpose,
                                              const std::string &code, const Json &binding, std::int64_t now)
{
    const auto it = _pending.find(staffId);
    const bool pending = it != _pending.end() && it->second.account.rfind(purpose + ":", 0) == 0;
    const std::string account = pending ? it->second.account : accountOf(purpose, staffId);
    if (isLocked(account, now))
        return {Outcome::Locked, nullptr};
    bool match = pending && now <= it->second.expiresMs
                 && crypto::constantTimeEquals(crypto::hmacSha256(_key, code), it->second.codeHash);
    if (match) {
        for (const auto &[key, value] : binding.items())
            match = match && it->second.details.value(key, Json()) == value;
    }
    if (!match) {
        // Once the code has run out of time no guess can match, so a try costs no guess; a code
        // voided by a lock (expiresMs -1) did not run out of time.
        if (pending && it->second.expiresMs >= 0 && now > it->second.expiresMs)
            return {Outcome::Expired, nullptr};
        countWrongTry(account, now);
        return {isLocked(account, now) ? Outcome::Locked : Outcome::Wrong, nullptr};
    }
    Json details = std::move(it->second.details);
    _pending.erase(it);
    _tries.erase(account);
    return {Outcome::Match, std::move(details)};
}

void OneTimeCodes::countWrongTry(const std::string &account, std::int64_t now)
{
    Tries &tries = _tries[account];
    tries.lastMs = now;
    if (++tries.wrong < kMaxWrongTries)
        return;
    tries.wrong = 0;
    tries.lockedUntilMs = now + kLockMs;
    // The account's codes die, but stay known by their staff id, so that a try with one of
    // them still finds the account and is told that it is locked.
    for (auto &[staffId, pending] : _pending) {
        if (pending.account == account)
            pending.expiresMs = -1;
    }
}

void OneTimeCodes::forgetStale(std::int64_t now)
{
    // Wrong tries are forgotten a lock's length after the last one, so the table holds only
    // recent guessing, whoever sends it.
    std::erase_if(_tries, [&](const auto &entry) {
        return now >= entry.second.lockedUntilMs && now - entry.second.lastMs >= kLockMs;
    });
}

std::string OneTimeCodes::standInId(const std::string &text, const std::string &sibling) const
{
    // Shaped like the club's own ids: their time, then a keyed hash.
    char stamp[9];
    std::snprintf(stamp, sizeof stamp, "%08x", static_cast<unsigned>(_startedMs / 1000));
    const std::string time = sibling.size() == 24 ? sibling.substr(0, 8) : std::string(stamp);
    return time + crypto::toHex(crypto::hmacSha256(_key, "id:" + text)).substr(0, 16);
}

}  // namespace standin
