/*
 * Splits a list reply as its pieces arrive. feedRest scans the bytes outside the rows, tracking
 * depth, strings and the keys of the top object and of "data", and copies those bytes into the
 * rest. At the first "docs" array inside "data" it hands over to feedRows, which cuts out each
 * element, whole or joined across pieces, and passes it to the sink without adding it to the rest.
 * The two share depth, string and escape state, and feed alternates between them until a piece is
 * used up. ArrivingRows parses each row in the sink, remembers the first JsonError as a fault, and
 * rethrows it from finish.
 */
#include "app/lockedFiles/server/reply_rows.h"

#include "app/dataModels/lenient_text.h"
#include "app/lockedFiles/server/json_reply.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ferrowin {
namespace {

constexpr bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// A number, true, false or null ends where any of these begins.
constexpr bool endsScalar(char c)
{
    return c == ',' || c == ']' || c == '}' || isSpace(c);
}

}  // namespace

ReplyRowSplitter::ReplyRowSplitter(RowSink sink, std::size_t maxDepth, std::size_t maxRows)
    : m_sink(std::move(sink)), m_maxDepth(maxDepth), m_maxRows(maxRows)
{}

void ReplyRowSplitter::malformed(const char *what) const
{
    throw JsonError(std::string("the reply is not JSON: ") + what);
}

void ReplyRowSplitter::open()
{
    // Depth counts every open object or array, rows' own included, so one limit covers both the
    // reply and each row.
    if (++m_depth > m_maxDepth)
        malformed("it is nested too deeply");
}

void ReplyRowSplitter::captureKey(char c)
{
    // Only the first five characters are kept, and the length stops at six. For example, "datas"
    // gives length 5 and "dataxyz" gives 6, and neither equals the 4 that keyIs needs.
    if (m_keyLength < sizeof m_key)
        m_key[m_keyLength] = c;
    m_keyLength += m_keyLength <= sizeof m_key ? 1 : 0;
}

void ReplyRowSplitter::spoilKey()
{
    // Six is past any length keyIs accepts, and captureKey never moves the length once it is
    // there.
    m_keyLength = sizeof m_key + 1;
}

bool ReplyRowSplitter::takeKeyHexDigit(char c)
{
    int digit = -1;
    if (c >= '0' && c <= '9')
        digit = c - '0';
    else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
    if (digit < 0) {
        // Not JSON, which the parser of the rest tells; the byte is read as any other.
        m_keyHexLeft = 0;
        spoilKey();
        return false;
    }
    m_keyCodePoint = m_keyCodePoint * 16 + unsigned(digit);
    if (--m_keyHexLeft == 0) {
        // Beyond ASCII is no letter of "data" or "docs" (nor half of a surrogate pair).
        if (m_keyCodePoint < 0x80)
            captureKey(char(m_keyCodePoint));
        else
            spoilKey();
    }
    return true;
}

void ReplyRowSplitter::feed(std::string_view bytes)
{
    std::size_t at = 0;
    // feedRows leaves the array's closing ']' unread, so feedRest copies it into the rest, and the
    // rest keeps "docs":[].
    while (at < bytes.size()) {
        if (m_inRows)
            feedRows(bytes, at);
        else
            feedRest(bytes, at);
    }
}

void ReplyRowSplitter::feedRest(std::string_view bytes, std::size_t &at)
{
    const char *text = bytes.data();
    const std::size_t from = at;
    const std::size_t size = bytes.size();
    while (at < size) {
        const char c = text[at];
        if (m_inString) {
            if (m_keyHexLeft > 0 && takeKeyHexDigit(c)) {
                ++at;
                continue;
            }
            if (m_escaped) {
                m_escaped = false;
                // A key is read as a lookup reads it, its escapes undone: "d\u006fcs" is
                // "docs". Only \u can stand for a letter of the two names.
                if (m_keyCapture && c == 'u') {
                    m_keyHexLeft = 4;
                    m_keyCodePoint = 0;
                } else if (m_keyCapture) {
                    spoilKey();
                }
            } else if (c == '\\') {
                m_escaped = true;
            } else if (c == '"') {
                m_inString = false;
                m_keyCapture = false;
            } else if (m_keyCapture) {
                captureKey(c);
            }
            ++at;
            continue;
        }
        if (isSpace(c)) {
            ++at;
            continue;
        }
        // These flags last for one token only. They are cleared at the next byte that is neither
        // space nor string content, so "data": 5 or "data": [ gives no data object.
        const bool dataValue = m_valueOfData;
        const bool docsValue = m_valueOfDocs;
        m_valueOfData = m_valueOfDocs = false;
        switch (c) {
        case '"':
            m_inString = true;
            // Strings at these depths are captured whether they are keys or values, but only the
            // string before a ':' is compared. Every string resets the length, so a string that is
            // not captured leaves length 0 and matches nothing.
            m_keyCapture = (m_depth == 1 && m_topIsObject) || (m_depth == 2 && m_inData);
            m_keyLength = 0;
            m_keyHexLeft = 0;
            break;
        case ':': {
            const auto keyIs = [this](const char(&name)[5]) {
                return m_keyLength == 4 && std::memcmp(m_key, name, 4) == 0;
            };
            // Only the first "data" and the first "docs" count, as with the parser's first-key
            // lookup; a later duplicate stays in the rest like any other member.
            if (m_depth == 1 && m_topIsObject && !m_dataSeen && keyIs("data")) {
                m_dataSeen = true;
                m_valueOfData = true;
            } else if (m_depth == 2 && m_inData && !m_docsSeen && keyIs("docs")) {
                m_docsSeen = true;
                m_valueOfDocs = true;
            }
            break;
        }
        case '{':
        case '[':
            open();
            // A top-level array never turns on key capture, so such a reply yields no rows.
            if (m_depth == 1)
                m_topIsObject = c == '{';
            if (dataValue && c == '{')
                m_inData = true;
            // The '[' goes into the rest, and the bytes after it are rows. m_rowsDepth is the
            // depth inside the array, the depth each row's nesting returns to when the row ends.
            if (docsValue && c == '[') {
                ++at;
                m_rest.append(text + from, at - from);
                m_inRows = true;
                m_rowsDepth = m_depth;
                m_between = Between::Start;
                return;
            }
            break;
        case '}':
        case ']':
            if (m_depth == 0)
                malformed("it closes more than it opens");
            // After the data object closes, keys at depth 2 of any later object are not captured.
            if (m_depth == 2 && m_inData)
                m_inData = false;
            --m_depth;
            break;
        default:
            break;
        }
        ++at;
    }
    // With no rows begun in this piece, everything from from on belongs to the rest.
    m_rest.append(text + from, size - from);
}

void ReplyRowSplitter::feedRows(std::string_view bytes, std::size_t &at)
{
    const char *text = bytes.data();
    const std::size_t size = bytes.size();
    // For a row carried over from an earlier piece, rowFrom is where this piece's part of the row
    // begins.
    std::size_t rowFrom = at;
    while (at < size) {
        if (m_inRow) {
            if (m_rowScalar) {
                // A scalar row ends at the first delimiter, which is left for the between-rows
                // code. For example, in 12, 34] the row is "12" and the comma is read next.
                while (at < size && !endsScalar(text[at]))
                    ++at;
                if (at == size)
                    break;
                endRow(bytes, rowFrom, at);
                continue;
            }
            // A row of an object, an array or a text: it ends where its nesting does.
            const std::optional<std::size_t> end = scanRow(text, at, size);
            if (!end) {
                at = size;
                break;
            }
            at = *end;
            endRow(bytes, rowFrom, at);
            continue;
        }
        const char c = text[at];
        if (isSpace(c)) {
            ++at;
        } else if (c == ',') {
            // Rows, commas and the array's end never reach the parser of the rest, so their order
            // (row, comma, row) is checked here.
            if (m_between != Between::AfterRow)
                malformed("a comma without a row before it");
            m_between = Between::AfterComma;
            ++at;
        } else if (c == ']') {
            // [1,] is refused here, while [] passes because Between is still Start.
            if (m_between == Between::AfterComma)
                malformed("a comma before the end of the rows");
            // The array's end belongs to the rest of the reply again.
            m_inRows = false;
            return;
        } else {
            if (m_between == Between::AfterRow)
                malformed("two rows without a comma between them");
            // With maxRows 3, the fourth row's first byte throws before any of that row is read.
            if (m_maxRows != 0 && m_rows >= m_maxRows)
                malformed("it holds more rows than were asked for");
            m_inRow = true;
            rowFrom = at;
            m_rowScalar = false;
            // The opening byte is consumed here, so scanRow starts inside the row's nesting or
            // inside its string.
            if (c == '{' || c == '[') {
                open();
                ++at;
            } else if (c == '"') {
                m_inString = true;
                ++at;
            } else {
                // A scalar's first byte is not consumed; the scan at the top of the loop starts on
                // it.
                m_rowScalar = true;
            }
        }
    }
    // Only a row still open at the end of the piece is carried over; bytes between rows are never
    // kept.
    if (m_inRow)
        m_pending.append(text + rowFrom, size - rowFrom);
}

// Only quotes, backslashes, braces and brackets tell where a row ends, and most of its
// bytes are none of these: they are found 16 at a time where the processor can.
#if defined(__SSE2__)
namespace {

std::uint32_t rowMarks(const char *text)
{
    // This reads 16 bytes, which may run past size into the padding the caller guarantees.
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text));
    // '[' and ']' are '{' and '}' but for the bit 0x20.
    const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
    const __m128i marks = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))),
        _mm_or_si128(_mm_cmpeq_epi8(folded, _mm_set1_epi8('{')), _mm_cmpeq_epi8(folded, _mm_set1_epi8('}'))));
    return std::uint32_t(_mm_movemask_epi8(marks));
}

constexpr std::size_t kMarkBlock = 16;

}  // namespace
#endif

bool ReplyRowSplitter::rowMark(char c)
{
    // Only an unescaped quote ends a string, and it ends the row only when the row is a string
    // with no nesting open.
    if (m_inString) {
        if (c == '\\')
            m_escaped = true;
        else if (c == '"') {
            m_inString = false;
            return m_depth == m_rowsDepth;
        }
        return false;
    }
    switch (c) {
    case '"':
        m_inString = true;
        return false;
    case '{':
    case '[':
        open();
        return false;
    case '}':
    case ']':
        // Brackets are not matched against braces here: [1} ends the row, and the row's parser
        // refuses it.
        return --m_depth == m_rowsDepth;
    default:
        return false;
    }
}

std::optional<std::size_t> ReplyRowSplitter::scanRow(const char *text, std::size_t at, std::size_t size)
{
    // An escape takes the byte after it, whatever that byte is.
    if (m_escaped) {
        m_escaped = false;
        ++at;
    }
#if defined(__SSE2__)
    // The bytes after size are readable (the padding), and their marks are dropped.
    while (at < size) {
        std::uint32_t marks = rowMarks(text + at);
        // With 5 bytes left, the mask keeps bits 0 to 4, so bytes of the padding never count.
        if (size - at < kMarkBlock)
            marks &= (std::uint32_t(1) << (size - at)) - 1;
        std::size_t next = at + kMarkBlock;
        while (marks != 0) {
            const unsigned bit = unsigned(__builtin_ctz(marks));
            marks &= marks - 1;
            // Marks are taken lowest bit first, so the string and escape state change in byte
            // order.
            if (rowMark(text[at + bit]))
                return at + bit + 1;
            if (m_escaped) {
                const std::size_t escapedAt = at + bit + 1;
                // Otherwise the escaped byte is the first of the next piece.
                if (escapedAt >= size)
                    return std::nullopt;
                m_escaped = false;
                // The escaped byte is skipped by clearing its bit; when it is the first byte of
                // the next block, it is skipped by starting that block one byte later.
                if (bit + 1 < kMarkBlock)
                    marks &= ~(std::uint32_t(1) << (bit + 1));
                else
                    next = escapedAt + 1;
            }
        }
        at = next;
    }
#else
    while (at < size) {
        const char c = text[at++];
        if (m_escaped)
            m_escaped = false;
        else if (rowMark(c))
            return at;
    }
#endif
    return std::nullopt;
}

void ReplyRowSplitter::endRow(std::string_view bytes, std::size_t from, std::size_t to)
{
    m_inRow = false;
    m_between = Between::AfterRow;
    ++m_rows;
    // A row that lies wholly in this piece is passed in place; the piece's later bytes and its
    // padding serve as the row's padding.
    if (m_pending.empty()) {
        m_sink(bytes.substr(from, to - from));
        return;
    }
    m_pending.append(bytes.data() + from, to - from);
    const std::size_t length = m_pending.size();
    // A row joined from pieces gets its padding appended as spaces, and the length passed leaves
    // them out.
    m_pending.append(simdjson::SIMDJSON_PADDING, ' ');
    m_sink(std::string_view(m_pending.data(), length));
    m_pending.clear();
}

simdjson::padded_string ReplyRowSplitter::finish()
{
    // An unclosed object outside the rows is not checked here; it is left for the parser of the
    // rest to refuse.
    if (m_inRows || m_inString)
        malformed("it ended before its end");
    simdjson::padded_string rest(m_rest);
    m_rest = std::string();
    return rest;
}

// The sink calls takeRow, and a JsonError it throws passes up through the splitter's feed to the
// catch in feed below.
ArrivingRows::ArrivingRows(ReplyRowReader readRow, std::size_t maxRows)
    : m_readRow(std::move(readRow)), m_splitter([this](std::string_view row) { takeRow(row); }, kMaxReplyDepth, maxRows)
{}

void ArrivingRows::feed(std::string_view bytes)
{
    // After a fault every later piece is ignored, so no more rows reach the reader.
    if (m_fault)
        return;
    try {
        m_splitter.feed(bytes);
    } catch (const JsonError &error) {
        m_fault = error.what();
    }
}

void ArrivingRows::takeRow(std::string_view row)
{
    simdjson::dom::element element;
    // false: the row is already followed by padding, so the parser reads it in place without
    // copying.
    simdjson::error_code error = m_rowParser.parse(row.data(), row.size(), false).get(element);
    // One bad character in a row's text spoils no more than that character.
    if (models::lenient::isTextFault(error)) {
        const std::string repaired = models::lenient::repairedJson(row);
        // The repaired text is a plain std::string without padding, so the parser is allowed to
        // copy it.
        error = m_rowParser.parse(repaired.data(), repaired.size(), true).get(element);
    }
    if (error)
        throw JsonError(std::string("the reply is not JSON: ") + simdjson::error_message(error));
    // The element points into m_rowParser, which the next row's parse reuses, so it is valid only
    // during this call.
    m_readRow(element);
}

simdjson::padded_string ArrivingRows::finish()
{
    // A remembered fault is rethrown on every call to finish, before the splitter's own checks.
    if (m_fault)
        throw JsonError(*m_fault);
    return m_splitter.finish();
}

}  // namespace ferrowin
