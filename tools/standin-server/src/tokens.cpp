/*
 * Issues and checks HS256 tokens. issue signs the Base64url header and claims with this process's
 * secret. verify splits a token at its two dots, decodes the three parts and parses the claims,
 * then recomputes the signature over the first two parts as they were sent.
 */
#include "tokens.h"

#include "crypto.h"

namespace standin {

TokenIssuer::TokenIssuer() : _secret(crypto::randomBytes(32)) {}

std::string TokenIssuer::issue(const Json &claims) const
{
    const std::string signingInput =
        crypto::base64UrlEncode(R"({"alg":"HS256","typ":"JWT"})") + "." + crypto::base64UrlEncode(claims.dump());
    return signingInput + "." + crypto::base64UrlEncode(crypto::hmacSha256(_secret, signingInput));
}

TokenIssuer::Result TokenIssuer::verify(std::string_view token) const
{
    const auto first = token.find('.');
    const auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
    // Exactly two dots are required: "a.b" and "a.b.c.d" are both Malformed.
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos)
        return {Check::Malformed, {}};
    std::string header, payload, signature;
    if (!crypto::base64UrlDecode(token.substr(0, first), header)
        || !crypto::base64UrlDecode(token.substr(first + 1, second - first - 1), payload)
        || !crypto::base64UrlDecode(token.substr(second + 1), signature))
        return {Check::Malformed, {}};
    Json claims = Json::parse(payload, nullptr, false);
    // The claims must be a JSON object, and the header need only be well-formed JSON.
    if (claims.is_discarded() || !claims.is_object() || !Json::accept(header))
        return {Check::Malformed, {}};
    // The signature is checked only after decoding and parsing succeed, so a garbled token answers
    // Malformed rather than BadSignature. The comparison takes constant time.
    const std::string expected = crypto::hmacSha256(_secret, token.substr(0, second));
    if (!crypto::constantTimeEquals(signature, expected))
        return {Check::BadSignature, {}};
    return {Check::Valid, std::move(claims)};
}

}  // namespace standin
