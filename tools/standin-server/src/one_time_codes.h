#pragma once

#include "schema.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace standin {

// Six-digit codes for sign-up and password recovery. Only a keyed hash of each code is kept. A
// code lasts ten minutes and is used up by its first match. Wrong codes are counted per account
// (the contact being signed up, the login being recovered), not per code, so asking for a new
// code does not buy new guesses: the fifth wrong code in a row voids the pending code and locks
// the account's codes for thirty minutes.
class OneTimeCodes {
public:
    static constexpr int kMaxWrongTries = 5;
    static constexpr std::int64_t kLifetimeMs = 10 * 60 * 1000;
    static constexpr std::int64_t kLockMs = 30 * 60 * 1000;

    OneTimeCodes();

    // A new code for the staff record, replacing an earlier one; `account` is what wrong tries
    // count against and `details` travel with it (the contact it was sent to). Answers the
    // code, to be "sent"; none while the account is locked.
    std::optional<std::string> issue(const std::string &staffId, const std::string &account, Json details,
                                     std::int64_t now);

    enum class Outcome { Match, Wrong, Expired, Locked };
    struct Redemption {
        Outcome outcome;
        Json details;  // of a match
    };
    // Compares `code` with the staff record's pending code. A code is bound to what it was sent
    // to: a match needs every key of `binding` to equal the code's details. A miss, an expired
    // or used-up code and a wrong binding are all wrong tries of the account. A try while the
    // staff record's code has run out of time is Expired, whatever was sent, and no wrong try:
    // only a new code can help then, and the user has to be told so.
    Redemption redeem(const std::string &staffId, const std::string &purpose, const std::string &code,
                      const Json &binding, std::int64_t now);

    bool isLocked(const std::string &account, std::int64_t now);
    // The account key for a staff record without a pending code.
    static std::string accountOf(const std::string &purpose, const std::string &staffId);

    // An identifier in the form of a stored one, the same for the same text on every call, for
    // answering a request about an account that does not exist exactly as about one that does.
    // It takes its time part from `sibling` (a record of the club asked about) when given.
    std::string standInId(const std::string &text, const std::string &sibling = {}) const;

private:
    struct Pending {
        std::string account;
        std::string codeHash;
        Json details;
        std::int64_t expiresMs = 0;
    };
    struct Tries {
        int wrong = 0;
        std::int64_t lastMs = 0;
        std::int64_t lockedUntilMs = 0;
    };
    void countWrongTry(const std::string &account, std::int64_t now);
    void forgetStale(std::int64_t now);

    std::string _key;
    std::int64_t _startedMs;
    std::map<std::string, Pending> _pending;  // by staff record
    std::map<std::string, Tries> _tries;      // by account
};

}  // namespace standin
