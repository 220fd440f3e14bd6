/*
 * Wraps OpenSSL's libcrypto for the server's password hashes, HMAC signatures, random bytes and
 * hex and base64 text. hashPassword draws a fresh 16-byte salt and writes the iteration count,
 * salt and digest into one dollar-separated text. verifyPassword splits that text apart again and
 * reruns PBKDF2 with the stored count and salt, then compares in constant time. Each PBKDF2 run
 * adds its iteration count to a process-wide atomic counter that passwordHashingRounds reads. Both
 * base64 decoders share one loop that accepts both alphabets; the URL variant first refuses any
 * character or padding that only the standard form uses.
 */
#include "crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace standin::crypto {
namespace {

// Iterations written into each new hash; verifyPassword uses the count stored in the text instead,
// so changing this value leaves older hashes checkable.
constexpr int kPasswordIterations = 4096;
// The SHA-256 digest length: the PBKDF2 output size and the only stored hash length verifyPassword
// accepts.
constexpr std::size_t kHashBytes = 32;

// Decodes lowercase hex pairs only: odd length or any other character, uppercase included, gives
// an empty string, which verifyPassword then refuses. Example: "0aff" gives the bytes 10 and 255.
std::string fromHex(std::string_view hex)
{
    std::string out;
    if (hex.size() % 2 != 0)
        return out;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = nibble(hex[i]);
        const int low = nibble(hex[i + 1]);
        if (high < 0 || low < 0)
            return {};
        out.push_back(static_cast<char>(high * 16 + low));
    }
    return out;
}

// Atomic because password checks may run on several threads at once; it only ever grows.
std::atomic<std::uint64_t> hashingRounds{0};

std::string pbkdf2(std::string_view password, std::string_view salt, int iterations)
{
    // Counted before hashing, so a run that throws is still counted.
    hashingRounds += static_cast<std::uint64_t>(iterations);
    std::string out(kHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(out.size()),
                          reinterpret_cast<unsigned char *>(out.data()))
        != 1)
        throw std::runtime_error("password hashing failed");
    return out;
}

}  // namespace

std::uint64_t passwordHashingRounds()
{
    return hashingRounds.load();
}

std::string randomBytes(std::size_t count)
{
    std::string out(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(out.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("no random bytes available");
    return out;
}

std::string hmacSha256(std::string_view key, std::string_view message)
{
    // Sized for the largest digest; HMAC writes the real length, 32 for SHA-256, into length.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char *>(message.data()), message.size(), digest, &length);
    return std::string(reinterpret_cast<const char *>(digest), length);
}

std::string toHex(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        // High nibble first: the byte 60 becomes "3c".
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::string base64Encode(std::string_view bytes)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each started group of three bytes gives four characters, so 4 bytes reserve 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Encodes whole 3-byte groups only; the loop stops with 0, 1 or 2 bytes left over.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16)
                           | (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += {alphabet[v >> 18], alphabet[(v >> 12) & 63], alphabet[(v >> 6) & 63], alphabet[v & 63]};
    }
    // One leftover byte yields two characters and "==", two yield three characters and "="; for
    // example "M" encodes as "TQ==".
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        out += rest == 2 ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool base64Decode(std::string_view text, std::string &out)
{
    // Cleared first so that out holds only bytes of this text.
    out.clear();
    unsigned buffer = 0;
    int bits = 0;
    std::size_t padding = 0;
    for (char c : text) {
        int value;
        if (c >= 'A' && c <= 'Z')
            value = c - 'A';
        else if (c >= 'a' && c <= 'z')
            value = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            value = c - '0' + 52;
        else if (c == '+' || c == '-')
            value = 62;
        else if (c == '/' || c == '_')
            value = 63;
        else if (c == '=') {
            // Padding is counted, not decoded; any real character after it refuses the text.
            ++padding;
            continue;
        } else
            return false;
        if (padding > 0)
            return false;  // data after padding
        // Each character adds six bits. Once eight or more are buffered, the top eight form a byte
        // and the remaining bits wait for the next character.
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // Allows at most two padding characters and fewer than six unused bits, which refuses a lone
    // final character: "TQ" leaves 4 bits and passes, "T" alone leaves 6 and fails.
    return padding <= 2 && bits < 6;
}

std::string base64UrlEncode(std::string_view bytes)
{
    std::string out = base64Encode(bytes);
    // Strips the padding, then maps '+' and '/' to '-' and '_'.
    while (!out.empty() && out.back() == '=')
        out.pop_back();
    for (char &c : out) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    return out;
}

bool base64UrlDecode(std::string_view text, std::string &out)
{
    // Refuses characters and padding that only the standard form uses; the shared decoder already
    // accepts '-' and '_'.
    if (text.find_first_of("+/=") != std::string_view::npos)
        return false;
    return base64Decode(text, out);
}

bool constantTimeEquals(std::string_view a, std::string_view b)
{
    // Unequal lengths return at once; only the content comparison runs without an early exit.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string hashPassword(std::string_view password)
{
    // A new random salt for each hash, so the same password gives a different text each time.
    const std::string salt = randomBytes(16);
    return "pbkdf2-sha256$" + std::to_string(kPasswordIterations) + "$" + toHex(salt) + "$"
           + toHex(pbkdf2(password, salt, kPasswordIterations));
}

bool verifyPassword(std::string_view password, std::string_view stored)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Splits on every '$'; a well-formed text has exactly three of them, giving four parts.
    for (std::size_t dollar; (dollar = stored.find('$', start)) != std::string_view::npos; start = dollar + 1)
        parts.push_back(stored.substr(start, dollar - start));
    parts.push_back(stored.substr(start));
    if (parts.size() != 4 || parts[0] != "pbkdf2-sha256")
        return false;
    int iterations = 0;
    for (char c : parts[1]) {
        // Refuses before the count can overflow int, so the largest count accepted is 10,000,009.
        // An empty count stays zero and is refused below.
        if (c < '0' || c > '9' || iterations > 1'000'000)
            return false;
        iterations = iterations * 10 + (c - '0');
    }
    const std::string salt = fromHex(parts[2]);
    const std::string expected = fromHex(parts[3]);
    // Any malformed part makes the check fail rather than throw.
    if (iterations <= 0 || salt.empty() || expected.size() != kHashBytes)
        return false;
    // Uses the iteration count stored with the hash, so the work matches whatever count the hash
    // was made with.
    return constantTimeEquals(pbkdf2(password, salt, iterations), expected);
}

std::string randomDigits(int digits)
{
    std::string out;
    while (static_cast<int>(out.size()) < digits) {
        // Rejects bytes of 250 and above so that every digit is equally likely.
        const auto byte = static_cast<unsigned char>(randomBytes(1)[0]);
        // Of the 256 byte values, 0 to 249 map 25 each onto the ten digits.
        if (byte < 250)
            out.push_back(static_cast<char>('0' + byte % 10));
    }
    return out;
}

}  // namespace standin::crypto
