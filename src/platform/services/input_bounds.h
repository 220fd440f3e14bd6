#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

// The most the client takes from outside (a server's reply, a stored file, a text) before
// it refuses or cuts it. Each bound is far above what a club's real data needs and far below what
// would freeze or exhaust the program. Every such bound is here, one constant each.
namespace ferrowin::bounds {

using namespace std::chrono_literals;

// The bytes of one reply of the club's API. The largest reply is a list asked for whole
// ("useLimit" 0: a year of payments of a large club is some tens of megabytes).
inline constexpr std::int64_t kMaxApiReplyBytes = 128LL * 1024 * 1024;

// The bytes of one image (an avatar, a member's photo, a product picture): a phone's
// photo is a few megabytes, and what the client uploads is smaller still.
inline constexpr std::int64_t kMaxImageBytes = 8LL * 1024 * 1024;

// The bytes of one event of the assistant's stream: a piece of an answer is a few words,
// the longest a few kilobytes.
inline constexpr std::int64_t kMaxAssistantEventBytes = 256LL * 1024;

// The pages a whole collection is read through ("hasNextPage" followed): at a page of
// 30 rows, 30,000 records, beyond any club's members, plans or products.
inline constexpr int kMaxListPages = 1000;

// Total time a request to the club's server may take, however steadily its bytes come
// (the idle time-out only ends a request that goes quiet). The largest reply at ten
// megabits a second still fits.
inline constexpr std::chrono::milliseconds kRequestDeadline = 180s;

// Total time an image may take to arrive.
inline constexpr std::chrono::milliseconds kImageDeadline = 60s;

// Time an image's request may go without receiving a byte.
inline constexpr std::chrono::milliseconds kImageIdleTimeout = 30s;

// How deep a local store file may nest. A store is one flat map of ints, flags and texts, so
// nothing it holds nests at all; a deeper file was not written by this program, and reading
// it is refused before it can cost a stack or memory without bound.
inline constexpr int kMaxStoreDepth = 8;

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
