#pragma once

#include "schema.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace standin {

// Six-digit codes for sign-up and password recovery. Only a keyed hash of each code is kept; a
// code lasts ten minutes, is used up by its first match and by the fifth wrong try.
class OneTimeCodes {
public:
    OneTimeCodes();

    // A new code for the staff record, replacing an earlier one; `details` travels with it
    // (the master contact of a club that is signing up). Answers the code, to be "sent".
    std::string issue(const std::string &staffId, const std::string &purpose, Json details, std::int64_t now);
    // The details kept with the code when `code` matches; nullopt otherwise.
    std::optional<Json> redeem(const std::string &staffId, const std::string &purpose, const std::string &code,
                               std::int64_t now);

private:
    struct Pending {
        std::string purpose;
        std::string codeHash;
        Json details;
        std::int64_t expiresMs = 0;
        int wrongTries = 0;
    };
    std::string _key;
    std::map<std::string, Pending> _pending;
};

} // namespace standin
