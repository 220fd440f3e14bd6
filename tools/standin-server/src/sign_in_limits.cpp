/*
 * Counts wrong passwords per account. failed raises the count and sets the earliest next try,
 * refusal reports the wait left or the lock, and succeeded drops the count. refusal and failed
 * first drop entries whose wait has passed and whose last wrong try is at least a lock's length
 * old.
 */
#include "sign_in_limits.h"

#include <algorithm>

namespace standin {
namespace {

// "1 second", "15 minutes": the time left, rounded up to whole units.
std::string timeLeft(std::int64_t ms, std::int64_t unitMs, const char *unit)
{
    // Rounds up to whole units and gives at least one: 1001 ms in seconds is "2 seconds", and 0 ms
    // is "1 second".
    const std::int64_t count = std::max<std::int64_t>(1, (ms + unitMs - 1) / unitMs);
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

}  // namespace

std::optional<std::string> SignInLimits::refusal(const std::string &account, std::int64_t now)
{
    forgetStale(now);
    const auto it = _accounts.find(account);
    if (it == _accounts.end() || now >= it->second.nextTryMs)
        return std::nullopt;
    const std::int64_t left = it->second.nextTryMs - now;
    // The lock message is chosen by the count, not by how long is left, so a lock ending in 30
    // seconds still reads "1 minute".
    if (it->second.wrong >= _policy.lockAfter)
        return "Too many wrong passwords. This login is locked; please try again in "
               + timeLeft(left, 60'000, "minute");
    return "Too many wrong passwords. Please try again in " + timeLeft(left, 1000, "second");
}

void SignInLimits::failed(const std::string &account, std::int64_t now)
{
    forgetStale(now);
    Tries &tries = _accounts[account];
    ++tries.wrong;
    tries.lastMs = now;
    if (tries.wrong >= _policy.lockAfter) {
        tries.nextTryMs = now + _policy.lockMs;
    } else if (tries.wrong >= _policy.freeTries) {
        const int doublings = std::min(tries.wrong - _policy.freeTries, 20);
        // With the default policy, the 5th wrong password waits 1000 ms, the 6th 2000 ms and the
        // 9th 16000 ms, and the 10th locks for 15 minutes. The shift is capped at 20 doublings.
        tries.nextTryMs = now + (_policy.firstWaitMs << doublings);
    }
}

void SignInLimits::forgetStale(std::int64_t now)
{
    std::erase_if(_accounts, [&](const auto &entry) {
        return now >= entry.second.nextTryMs && now - entry.second.lastMs >= _policy.lockMs;
    });
}

}  // namespace standin
