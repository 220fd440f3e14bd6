#pragma once

#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ferrowin {

// Takes one row of a list reply as it arrives. It must not throw: a row it cannot read is
// its own to remember.
using ReplyRowReader = std::function<void(simdjson::dom::element row)>;

// Splits a list reply while its bytes arrive, so that a reply of tens of megabytes is
// never held whole: each element of the array "docs" of the reply's object "data" (the
// first of each key, as a lookup finds it: a key's escapes undone, so that "d\u006fcs"
// is "docs" here as it is to the parser) is handed to the row sink as soon as its last
// byte is in, and every other byte is kept, with that array left empty ("docs":[]), as
// the rest of the reply to be parsed as usual.
//
// The splitter checks what the rows' removal would hide from the parser of the rest: the
// commas between rows, the array's end and the nesting depth. Each row is checked by
// whoever parses it, everything else by the parser of the rest.
class ReplyRowSplitter {
public:
    // A row's text, followed by at least simdjson::SIMDJSON_PADDING readable bytes, as the
    // parser reads it without a copy; valid only during the call.
    using RowSink = std::function<void(std::string_view row)>;

    // maxDepth: the deepest nesting of the whole reply, rows' own included. maxRows: the
    // most rows the reply may hold, as many as were asked for (0: any number); the reply is
    // malformed at the first byte of a row past them.
    ReplyRowSplitter(RowSink sink, std::size_t maxDepth, std::size_t maxRows = 0);

    // The next bytes of the reply, followed by at least simdjson::SIMDJSON_PADDING readable bytes.
    // Throws JsonError when they cannot continue a JSON reply.
    void feed(std::string_view bytes);
    // The reply without its rows, once every byte is in, in the parser's padded form.
    // Throws JsonError when the reply ended inside its rows or inside a string.
    simdjson::padded_string finish();

    std::size_t rowCount() const { return m_rows; }

private:
    enum class Between : std::uint8_t { Start, AfterRow, AfterComma };

    void feedRest(std::string_view bytes, std::size_t &at);
    void feedRows(std::string_view bytes, std::size_t &at);
    // Where the row being read ends: the index just past its last byte; none when it goes
    // on in the next piece.
    std::optional<std::size_t> scanRow(const char *text, std::size_t at, std::size_t size);
    // Takes a byte that may end the row; true when it did.
    bool rowMark(char c);
    void endRow(std::string_view bytes, std::size_t from, std::size_t to);
    void open();
    // The next character of a key of the top object or of "data", escapes undone.
    void captureKey(char c);
    // The key can be neither name (it is written with an escape that stands for no letter).
    void spoilKey();
    // Takes a hexadecimal digit of an escaped character of a key; false, and the key spoilt, for any other byte.
    bool takeKeyHexDigit(char c);
    [[noreturn]] void malformed(const char *what) const;

    RowSink m_sink;
    std::size_t m_maxDepth;
    std::size_t m_maxRows;

    std::string m_rest;
    // The part of a row that began in an earlier piece of the reply.
    std::string m_pending;

    std::size_t m_depth = 0;
    bool m_inString = false;
    bool m_escaped = false;
    bool m_topIsObject = false;

    // Keys of the top object and of "data": the last string's first characters at that
    // depth, escapes undone.
    bool m_keyCapture = false;
    std::size_t m_keyLength = 0;
    char m_key[5] = {};
    // Inside an escaped character of a key (backslash, u, four digits): the digits still to come and the value so far.
    int m_keyHexLeft = 0;
    unsigned m_keyCodePoint = 0;
    // The value after a key of interest is next.
    bool m_valueOfData = false;
    bool m_valueOfDocs = false;
    bool m_dataSeen = false;
    bool m_docsSeen = false;
    bool m_inData = false;

    // Inside the rows' array: between rows, or inside one (m_rowScalar: a number, true,
    // false or null, which ends at the next delimiter).
    bool m_inRows = false;
    std::size_t m_rowsDepth = 0;
    bool m_inRow = false;
    bool m_rowScalar = false;
    Between m_between = Between::Start;
    std::size_t m_rows = 0;
};

// The rows of a list reply parsed one at a time while its bytes arrive, each handed to
// the row reader, and the rest of the reply kept: whole, no more than one row and one piece
// of the reply are held at once.
class ArrivingRows {
public:
    // maxRows: the most rows the reply may hold (0: any number), as ReplyRowSplitter takes it.
    explicit ArrivingRows(ReplyRowReader readRow, std::size_t maxRows = 0);

    // The next bytes of the reply, followed by at least simdjson::SIMDJSON_PADDING readable
    // bytes. A fault is remembered for finish; the rows after it are not read.
    void feed(std::string_view bytes);
    // The reply without its rows, in the parser's padded form; throws JsonError when the
    // reply, a row of it included, is not JSON.
    simdjson::padded_string finish();
    // A fault was found: the reply cannot read, whatever else arrives.
    bool refused() const { return m_fault.has_value(); }

private:
    void takeRow(std::string_view row);

    ReplyRowReader m_readRow;
    ReplyRowSplitter m_splitter;
    simdjson::dom::parser m_rowParser;
    std::optional<std::string> m_fault;
};

}  // namespace ferrowin
