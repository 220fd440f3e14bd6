#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Hashing, signing and encoding for tokens, passwords and one-time codes (OpenSSL's libcrypto).
namespace standin::crypto {

std::string randomBytes(std::size_t count);
std::string hmacSha256(std::string_view key, std::string_view message);
std::string toHex(std::string_view bytes);

std::string base64Encode(std::string_view bytes);
// Accepts the standard and the URL-safe alphabet, with or without padding; false on any other text.
bool base64Decode(std::string_view text, std::string &out);
std::string base64UrlEncode(std::string_view bytes);
bool base64UrlDecode(std::string_view text, std::string &out);

// Compares without an early exit, so the time taken tells nothing about the secret.
bool constantTimeEquals(std::string_view a, std::string_view b);

// Salted PBKDF2-HMAC-SHA256 in the text form "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
std::string hashPassword(std::string_view password);
bool verifyPassword(std::string_view password, std::string_view stored);
// The PBKDF2 rounds this process has run: the work a password check costs, which must not tell
// a known login from an unknown one.
std::uint64_t passwordHashingRounds();

// A uniformly drawn code of `digits` decimal digits, leading zeros kept.
std::string randomDigits(int digits);

}  // namespace standin::crypto
