/*
 * Mends and bounds the texts of server replies. isTextFault picks out the simdjson errors that lie
 * inside a string. repairedJson then walks the raw bytes once, tracking with one flag whether it
 * is inside a string. It copies everything else as is and swaps each bad UTF-8 sequence, raw
 * control byte or unpaired surrogate escape for U+FFFD. After parsing, needsCleaning is the quick
 * test for one text, and cleanedText is the copy that drops direction controls and cuts to
 * bounds::kRecordTextBytes.
 */
#include "app/dataModels/lenient_text.h"

#include "platform/services/input_bounds.h"

#include <cstring>

namespace ferrowin::models::lenient {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // U+2026

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code unit of a "\uXXXX" escape at text[at] (at the backslash), or -1.
long escapedUnit(std::string_view text, std::size_t at)
{
    // Bounds are checked before any byte is read, so a backslash-u too near the end yields -1.
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u')
        return -1;
    long unit = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        const int digit = hexValue(text[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// The length of the well-formed UTF-8 sequence at text[at], or 0 when it is not one.
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    // C0 and C1 could only start overlong forms, and leads from F5 up would lie past U+10FFFF, so
    // both fall to the final else.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = at + 2; i < at + length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

// A direction control in UTF-8 (E2 80 AA-AE, E2 81 A6-A9) at text[at].
bool isDirectionControl(std::string_view text, std::size_t at)
{
    if (at + 3 > text.size() || static_cast<unsigned char>(text[at]) != 0xE2)
        return false;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const auto third = static_cast<unsigned char>(text[at + 2]);
    return (second == 0x80 && third >= 0xAA && third <= 0xAE) || (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

}  // namespace

bool isTextFault(simdjson::error_code error)
{
    return error == simdjson::UTF8_ERROR || error == simdjson::STRING_ERROR || error == simdjson::UNESCAPED_CHARS;
}

std::string repairedJson(std::string_view json)
{
    std::string out;
    // The reserve is only a first guess: each bad single byte grows to three in the output.
    out.reserve(json.size() + 16);
    bool inString = false;
    std::size_t at = 0;
    while (at < json.size()) {
        const char c = json[at];
        const auto byte = static_cast<unsigned char>(c);
        // Outside a string each byte is copied unchanged and only a quote changes state. Keys are
        // strings too and are mended the same way.
        if (!inString) {
            inString = c == '"';
            out += c;
            ++at;
            continue;
        }
        if (c == '"') {
            inString = false;
            out += c;
            ++at;
        } else if (c == '\\') {
            const long unit = escapedUnit(json, at);
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                const long next = escapedUnit(json, at + 6);
                if (next >= 0xDC00 && next <= 0xDFFF) {
                    out.append(json.substr(at, 12));
                    at += 12;
                } else {
                    // A lone high surrogate loses just its six bytes; whatever follows is judged
                    // on the next turn.
                    out += kReplacement;
                    at += 6;
                }
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                out += kReplacement;
                at += 6;
            } else {
                // Any other escape is the parser's to judge; its second byte goes with it.
                out.append(json.substr(at, std::min<std::size_t>(2, json.size() - at)));
                // Taking both bytes keeps an escaped quote from ending the string and an escaped
                // backslash from opening another escape. A backslash as the last byte pushes at
                // past the end, which ends the loop.
                at += 2;
            }
        } else if (byte < 0x20) {
            // JSON forbids raw bytes below 0x20 inside a string; a raw tab becomes U+FFFD, while
            // an escaped one was copied above.
            out += kReplacement;
            ++at;
        } else if (byte < 0x80) {
            out += c;
            ++at;
        } else if (const std::size_t length = sequenceLength(json, at)) {
            out.append(json.substr(at, length));
            at += length;
        } else {
            out += kReplacement;
            ++at;
        }
    }
    return out;
}

// Every direction control begins with the byte E2, so memchr jumps from one E2 to the next and
// only those offsets are tested in full.
bool needsCleaning(std::string_view text)
{
    if (text.size() > bounds::kRecordTextBytes)
        return true;
    for (const char *at = static_cast<const char *>(std::memchr(text.data(), 0xE2, text.size())); at != nullptr;
         at = static_cast<const char *>(std::memchr(at + 1, 0xE2, text.size() - std::size_t(at + 1 - text.data())))) {
        if (isDirectionControl(text, std::size_t(at - text.data())))
            return true;
    }
    return false;
}

std::string cleanedText(std::string_view text)
{
    // Past the bound nothing more is copied: the text is cut there anyway.
    std::string out;
    out.reserve(std::min(text.size(), bounds::kRecordTextBytes + 1));
    // Copying stops once out holds one byte past the bound, which is enough to know that a cut is
    // due.
    for (std::size_t at = 0; at < text.size() && out.size() <= bounds::kRecordTextBytes;) {
        if (isDirectionControl(text, at)) {
            at += 3;
        } else {
            out += text[at];
            ++at;
        }
    }
    if (out.size() <= bounds::kRecordTextBytes)
        return out;
    // The cut never splits a character: its continuation bytes go with it.
    std::size_t cut = bounds::kRecordTextBytes - kEllipsis.size();
    // Continuation bytes have the form 10xxxxxx, so stepping back over them lands the cut on a
    // character's first byte. Were the bound 10, the cut would start at 7. A three-byte character
    // at 6 to 8 moves it to 6, and 6 bytes plus the three-byte ellipsis give 9.
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
        --cut;
    out.resize(cut);
    return out += kEllipsis;
}

}  // namespace ferrowin::models::lenient
