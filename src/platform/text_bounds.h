#pragma once

#include <cstddef>

// How much text from outside the program is held, laid out or sent anywhere: each bound
// is far beyond what a club's real data needs, and keeps a hostile or broken text from
// freezing or exhausting the client.
namespace ferrowin::bounds {

// The bytes of one text of a record as it is read (UTF-8). Names, notes and addresses
// run to a few hundred; a longer text is cut there and ends with an ellipsis, so that a
// page holds no more than this per field whatever the server stored.
inline constexpr std::size_t kRecordTextBytes = 64 * 1024;

// The characters of one line that a label measures and draws: no screen shows more
// than this many on one line even at the smallest size, so the rest is never laid out.
inline constexpr int kShownLineCharacters = 1000;

// The characters a form's one-line field takes (a name, an address, a number): a
// pasted megabyte never reaches the values map or the server.
inline constexpr int kLineFieldCharacters = 500;

// The characters a form's multi-line field takes: a club's longest note stays well below it.
inline constexpr int kTextFieldCharacters = 4000;

// The bytes of one event of the assistant's streamed answer: an event is a sentence or
// two; past this the answer is stopped rather than held and drawn.
inline constexpr std::size_t kAnswerEventBytes = 256 * 1024;

// The bytes of the whole streamed answer: many pages of text, far beyond a chat answer.
inline constexpr std::size_t kAnswerBytes = 4 * 1024 * 1024;

// The bytes of an error body of the assistant service that are kept for the log.
inline constexpr std::size_t kServiceErrorBytes = 16 * 1024;

// How often a growing answer is drawn again, in milliseconds: often enough to read as
// it comes, seldom enough that thousands of small pieces cost no more than one.
inline constexpr int kAnswerRepaintMs = 80;

// The characters of one cell of a workbook: the most the file format holds.
inline constexpr int kSpreadsheetCellCharacters = 32767;

}  // namespace ferrowin::bounds
