#pragma once

#include <simdjson.h>

#include <string>
#include <string_view>

// Texts from the server read leniently: one bad character in one record never makes a
// whole reply unreadable, and no text is held longer than a club could need or carries
// controls that reorder what is shown around them.
namespace ferrowin::models::lenient {

// True when the parser refused the JSON for a fault inside one of its texts, which
// repairedJson mends: invalid UTF-8, a raw control character or a lone surrogate escape.
bool isTextFault(simdjson::error_code error);

// The JSON with each such fault inside a text replaced by U+FFFD; everything outside the
// texts, and every sound character, is kept byte for byte.
std::string repairedJson(std::string_view json);

// True when a text as read needs cleanedText: too long, or holding a direction control.
bool needsCleaning(std::string_view text);

// The text without the embedding, override and isolate controls (U+202A-U+202E,
// U+2066-U+2069), cut at a character's start to no more than bounds::kRecordTextBytes,
// an ellipsis marking the cut.
std::string cleanedText(std::string_view text);

}  // namespace ferrowin::models::lenient
