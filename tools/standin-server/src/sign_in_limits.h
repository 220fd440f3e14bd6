#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace standin {

// Wrong passwords counted per account (the login asked for, or the names sent when there is no
// such login, so that both are answered alike): a few are answered at once, then each further
// try waits longer, and then the account is locked for a while. A sign-in that succeeds starts
// the count afresh; a count is forgotten a lock's length after its last wrong password.
class SignInLimits {
public:
    struct Policy {
        int freeTries = 5;                // wrong passwords in a row answered without a wait
        std::int64_t firstWaitMs = 1000;  // the wait after the next one, doubled with each more
        int lockAfter = 10;               // wrong passwords in a row that lock the account
        std::int64_t lockMs = 15 * 60 * 1000;
    };

    SignInLimits() = default;
    explicit SignInLimits(Policy policy) : _policy(policy) {}

    // Why the account may not try now (how long to wait, or that it is locked); none: it may.
    std::optional<std::string> refusal(const std::string &account, std::int64_t now);
    void failed(const std::string &account, std::int64_t now);
    void succeeded(const std::string &account) { _accounts.erase(account); }

private:
    struct Tries {
        int wrong = 0;
        std::int64_t lastMs = 0;
        std::int64_t nextTryMs = 0;  // no try is taken before
    };
    void forgetStale(std::int64_t now);

    Policy _policy;
    std::map<std::string, Tries> _accounts;
};

}  // namespace standin
