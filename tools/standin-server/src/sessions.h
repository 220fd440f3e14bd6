#pragma once

#include "schema.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

namespace standin {

// Which sign-ins still hold: tokens signed out one by one ("entry/logOut"), and every sign-in of
// a login ended at once when its "loginToken" list is emptied ("Remove All Logins").
class Sessions {
public:
    // Notes a sign-in's token id ("jti") as it is issued, so that ending the sign-ins made so far
    // leaves the later ones.
    void issued(const std::string &tokenId);
    void signOut(const std::string &token);
    // Ends every sign-in of the login issued until now.
    void endAll(const std::string &dbName, const std::string &staffId, std::int64_t nowMs);
    bool holds(const std::string &token, const Json &claims) const;

private:
    struct Ended {
        std::uint64_t issuedUpTo;  // the sign-ins numbered up to this one
        std::int64_t atMs;         // for tokens of no sign-in here, by their "iat"
    };
    std::uint64_t _issued = 0;
    std::unordered_map<std::string, std::uint64_t> _numbers;  // by token id
    std::map<std::string, Ended> _ended;                      // by club and login
    std::set<std::string> _signedOut;
};

}  // namespace standin
