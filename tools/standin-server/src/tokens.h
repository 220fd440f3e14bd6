#pragma once

#include "schema.h"

#include <optional>
#include <string>
#include <string_view>

namespace standin {

// Sign-in tokens in the three-part form "header.payload.signature" (Base64url), signed with
// HMAC-SHA256 under a secret drawn afresh by every server process, so a token outlives neither
// the process nor a restart.
class TokenIssuer {
public:
    TokenIssuer();

    std::string issue(const Json &claims) const;

    enum class Check { Valid, Malformed, BadSignature };
    struct Result {
        Check check;
        Json claims;  // set when valid
    };
    Result verify(std::string_view token) const;

private:
    std::string _secret;
};

}  // namespace standin
