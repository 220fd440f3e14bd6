#pragma once

// The machinery shared by all records: each record class lists its fields once, in key
// order, as a table of (field name, JSON key, kind), and reading, writing, the lookup by
// field name and the log form all come from that one table.
//
//   #define FERROWIN_GENERAL_NOTES_FIELDS(F)  F(id, "_id", kind::Text)  F(noteTitle, "noteTitle", kind::Text) ...
//   class GeneralNotes final : public Record { FERROWIN_RECORD(GeneralNotes, FERROWIN_GENERAL_NOTES_FIELDS) };
//   // and in the .cpp:  FERROWIN_RECORD_TABLE(GeneralNotes, FERROWIN_GENERAL_NOTES_FIELDS)

#include "app/dataModels/date_time_value.h"
#include "app/dataModels/lenient_text.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

class QDebug;

namespace ferrowin::models {

using Json = nlohmann::ordered_json;

// A document that does not read as its record. The message names the record and the
// key, nested records and list elements included, e.g.
// `Attendance: key "memberId": MemberId: key "birthdayWished": missing`.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace kit {

class TableBacked;

// Where one text of a record lies in the record's text block.
struct TextRef {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

// All texts of one record in one allocation, so that a page of records costs one
// allocation per record rather than one per text that is too long to be held in place.
// Nothing is allocated while every text is empty.
class TextBlock {
public:
    TextBlock() = default;
    TextBlock(const TextBlock &other) { assign(other.bytes()); }
    TextBlock(TextBlock &&other) noexcept = default;
    TextBlock &operator=(const TextBlock &other)
    {
        if (this != &other)
            assign(other.bytes());
        return *this;
    }
    TextBlock &operator=(TextBlock &&other) noexcept = default;
    ~TextBlock() = default;

    std::string_view view(TextRef text) const
    {
        return text.size == 0 ? std::string_view() : std::string_view(m_block.get() + kHeader + text.offset, text.size);
    }
    void assign(std::string_view bytes);

private:
    // The block starts with the length of the bytes that follow.
    static constexpr std::size_t kHeader = sizeof(std::uint32_t);

    std::string_view bytes() const;

    std::unique_ptr<char[]> m_block;
};

// Stands for the text block in a record that has no texts, and takes no room there.
struct NoTexts {};

inline const TextBlock &textsOf(const TextBlock &texts)
{
    return texts;
}
const TextBlock &textsOf(NoTexts);

// Gathers the texts of the record being read, in a buffer of the thread that grows once
// and is shared with the records nested in it; the record's block is made from it when
// every field has been read. A record without texts never touches the buffer.
class TextSink {
public:
    TextSink() = default;
    // A nested record's texts are in its own block by now, so its parent goes on where
    // the nested record began.
    ~TextSink()
    {
        if (m_buffer != nullptr)
            m_buffer->resize(m_start);
    }
    TextSink(const TextSink &) = delete;
    TextSink &operator=(const TextSink &) = delete;

    TextRef add(std::string_view text)
    {
        if (text.empty())
            return {};
        if (m_buffer == nullptr)
            start();
        // A document, and so all texts of one record, stays below 4 GiB in simdjson.
        const auto offset = static_cast<std::uint32_t>(m_buffer->size() - m_start);
        m_buffer->append(text);
        return {offset, static_cast<std::uint32_t>(text.size())};
    }
    std::string_view gathered() const
    {
        return m_buffer == nullptr ? std::string_view() : std::string_view(*m_buffer).substr(m_start);
    }

private:
    void start();

    std::string *m_buffer = nullptr;
    std::size_t m_start = 0;
};

// One row of a record's field table, for the code that handles any record: the function
// pointers are made from the field's kind and member.
struct FieldRow {
    std::string_view key;   // the JSON key
    std::string_view name;  // the field's name, by which generic code asks for it
    // Nothing when the record leaves the key out.
    std::optional<Json> (*write)(const TableBacked &record);
    // Null for a secret, which the log form leaves out.
    void (*describe)(const TableBacked &record, std::string &out);
};

// Reads the fields of one record from its object, in table order. Each record's reader
// is made from its table by the compiler (FERROWIN_RECORD_TABLE), so that every key is
// compared as a constant and every value read without an indirect call.
class FieldReader {
public:
    FieldReader(simdjson::dom::object object, TextSink &texts)
        : m_begin(object.begin()), m_end(object.end()), m_cursor(m_begin), m_texts(texts)
    {}

    // Made part of each record's reader, where the key is a constant.
    template <class K>
    [[gnu::always_inline]] void read(std::string_view key, typename K::Held &held);
    // Gives the record the texts of its fields once they are all read.
    void keep(TextBlock &block) const { block.assign(m_texts.gathered()); }
    void keep(NoTexts) const {}

    // The key being read, which a refusal names.
    std::string_view key() const { return m_key; }

private:
    // The server writes a record's keys in the table's order, so the key sought is
    // nearly always the one after the last found.
    [[gnu::always_inline]] const simdjson::dom::element *find(std::string_view key)
    {
        m_key = key;
        if (m_cursor == m_end || !sameKey(m_cursor.key(), key)) [[unlikely]]
            return seek(key);
        m_found = m_cursor.value();
        ++m_cursor;
        return &m_found;
    }
    // Keys in another order are still found by wrapping round; null for an absent key.
    const simdjson::dom::element *seek(std::string_view key);

    static std::uint64_t wordAt(const char *bytes)
    {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    static std::uint32_t halfAt(const char *bytes)
    {
        std::uint32_t half = 0;
        std::memcpy(&half, bytes, sizeof half);
        return half;
    }
    // Whole words are compared, the last one overlapping the one before.
    [[gnu::always_inline]] static bool sameKey(std::string_view key, std::string_view sought)
    {
        const std::size_t size = sought.size();
        if (key.size() != size)
            return false;
        const char *a = key.data();
        const char *b = sought.data();
        if (size >= 8) {
            for (std::size_t at = 0; at + 8 < size; at += 8) {
                if (wordAt(a + at) != wordAt(b + at))
                    return false;
            }
            return wordAt(a + size - 8) == wordAt(b + size - 8);
        }
        if (size >= 4)
            return halfAt(a) == halfAt(b) && halfAt(a + size - 4) == halfAt(b + size - 4);
        for (std::size_t at = 0; at < size; ++at) {
            if (a[at] != b[at])
                return false;
        }
        return true;
    }

    simdjson::dom::object::iterator m_begin;
    simdjson::dom::object::iterator m_end;
    simdjson::dom::object::iterator m_cursor;
    simdjson::dom::element m_found;
    TextSink &m_texts;
    std::string_view m_key;
};

// The part of a record that the table gives: lookup by name and the log form.
class TableBacked {
public:
    virtual ~TableBacked() = default;

    virtual std::string_view recordName() const = 0;
    virtual std::span<const FieldRow> fieldTable() const = 0;

    // The written value of the field of that name (`id` for "_id"); nothing when the
    // record has no such field or leaves it out.
    std::optional<Json> field(std::string_view name) const;
    // The record for logs and debugging: every field except passwords, credentials and
    // one-time codes.
    QString describe() const;

protected:
    TableBacked() = default;
    TableBacked(const TableBacked &) = default;
    TableBacked(TableBacked &&) = default;
    TableBacked &operator=(const TableBacked &) = default;
    TableBacked &operator=(TableBacked &&) = default;

    Json writeFields() const;

private:
    friend void readFields(TableBacked &record, simdjson::dom::element element);

    virtual void readOwnFields(FieldReader &reader) = 0;
};

void describeFields(const TableBacked &record, std::string &out);
// Fills every field of `record` from `element`, or throws RecordError.
void readFields(TableBacked &record, simdjson::dom::element element);
// Parses with a parser kept for reuse; the element stays valid until the next call.
simdjson::dom::element parseText(std::string_view text, std::string_view recordName);
// The kind of a JSON value as an error message names it: "text", "integer", ...
std::string_view jsonKindName(simdjson::dom::element_type type);
// The value unchanged, as nlohmann keeps it (5 stays an integer, 5.0 a real).
Json toJsonValue(simdjson::dom::element element);

[[noreturn]] void refuse(std::string reason);
// Refuses a value that is missing or not of the kind named.
[[noreturn]] void refuseKind(const simdjson::dom::element *value, std::string_view kindName);

// The present value, after checking that it is of the expected JSON kind.
inline simdjson::dom::element expect(const simdjson::dom::element *value, simdjson::dom::element_type type,
                                     std::string_view kindName)
{
    if (value == nullptr || value->type() != type) [[unlikely]]
        refuseKind(value, kindName);
    return *value;
}

}  // namespace kit

// What code that does not know a record's class can ask of it.
class Record : public kit::TableBacked {
public:
    // Every key of the record in its key order.
    Json toJson() const { return writeFields(); }

protected:
    Record() = default;
};

// A record among the values given to the JSON encoder is written as its toJson map.
void to_json(Json &json, const Record &record);
QDebug operator<<(QDebug debug, const kit::TableBacked &record);
std::ostream &operator<<(std::ostream &out, const kit::TableBacked &record);

namespace kit {

template <class R>
R readRecord(simdjson::dom::element element)
{
    R record;
    readFields(record, element);
    return record;
}

template <class R>
R readRecord(const Json &json)
{
    return readRecord<R>(parseText(json.dump(), R::kRecordName));
}

// read() for the element at index of an array: a record that does not read is refused
// naming its element.
template <class Read>
decltype(auto) readElement(std::size_t index, Read read)
{
    try {
        return read();
    } catch (const RecordError &error) {
        refuse("element " + std::to_string(index) + ": " + error.what());
    }
}

// Calls readInto(item) for every element of an array of recordName's records (of R's);
// a record that does not read is refused naming its element.
template <class ReadInto>
void readEach(simdjson::dom::element element, std::string_view recordName, ReadInto readInto)
{
    simdjson::dom::array array;
    if (element.get_array().get(array) != simdjson::SUCCESS)
        refuse("expected an array of " + std::string(recordName) + ", found "
               + std::string(jsonKindName(element.type())));
    std::size_t index = 0;
    for (simdjson::dom::element item : array)
        readElement(index++, [&] { readInto(item); });
}

template <class R, class ReadInto>
void readEach(simdjson::dom::element element, ReadInto readInto)
{
    readEach(element, R::kRecordName, std::move(readInto));
}

// Each record is read where it stays, without a copy.
template <class R>
QList<R> readList(simdjson::dom::element element)
{
    QList<R> list;
    if (simdjson::dom::array array; element.get_array().get(array) == simdjson::SUCCESS)
        list.reserve(static_cast<qsizetype>(array.size()));
    readEach<R>(element, [&list](simdjson::dom::element item) { readFields(list.emplace_back(), item); });
    return list;
}

// The converter of a record file whose replies are lists (memberInfoFromJson, ...): from
// the JSON text of an array, or from the array element of a reply already parsed.
template <class R>
struct ListConverter {
    using Record = R;
    QList<R> operator()(std::string_view json) const { return readList<R>(parseText(json, R::kRecordName)); }
    QList<R> operator()(simdjson::dom::element docs) const { return readList<R>(docs); }
};

// The converter of a record file whose reply is one object (businessInfoFromJson, ...).
template <class R>
struct ObjectConverter {
    R operator()(std::string_view json) const { return readRecord<R>(parseText(json, R::kRecordName)); }
    R operator()(simdjson::dom::element data) const { return readRecord<R>(data); }
};

}  // namespace kit

// The kinds of the field tables: what JSON each accepts and how it is held and written.
// A kind whose values are texts reads them into the record's text block (TextSink) and
// shows and writes them from it (TextBlock); the others take neither.
namespace kind {

using Value = const simdjson::dom::element *;  // null when the key is absent
using kit::TextBlock;
using kit::TextSink;

// Held as the UTF-8 text the server sent, in the record's text block: a page is read far
// more often than each of its texts is shown. The getters hand out a QString. A text
// longer than any club needs is held cut, and direction controls are left out, so that
// no stored text can freeze a list or turn round what is shown beside it.
struct Text {
    using Held = kit::TextRef;
    static constexpr bool holdsText = true;
    static Held read(Value value, TextSink &texts)
    {
        const std::string_view text =
            kit::expect(value, simdjson::dom::element_type::STRING, "text").get_string().value_unsafe();
        if (lenient::needsCleaning(text)) [[unlikely]]
            return texts.add(lenient::cleanedText(text));
        return texts.add(text);
    }
    static Json write(Held held, const TextBlock &texts) { return std::string(texts.view(held)); }
    static QString view(Held held, const TextBlock &texts)
    {
        const std::string_view text = texts.view(held);
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
};

// Values held as the C++ value of the same kind and written as it.
template <class T>
struct Plain {
    using Held = T;
    static Json write(Held held) { return held; }
};

// A number without fraction part; 5.0 is refused.
struct Integer : Plain<qint64> {
    static Held read(Value value)
    {
        if (value != nullptr && value->type() == simdjson::dom::element_type::INT64) [[likely]]
            return value->get_int64().value_unsafe();
        refuseOther(value);
    }

private:
    [[noreturn]] static void refuseOther(Value value);
};

struct Boolean : Plain<bool> {
    static Held read(Value value)
    {
        return kit::expect(value, simdjson::dom::element_type::BOOL, "boolean").get_bool().value_unsafe();
    }
};

// Any number; an integer is held and written as a real.
struct Real : Plain<double> {
    static Held read(Value value);
};

struct DateTime {
    using Held = DateTimeValue;
    static Held read(Value value);
    static Json write(const Held &held) { return held.toIsoBytes(); }
};

// Read as a date-time, written as its own year-month-day.
struct Date : DateTime {
    static Json write(const Held &held) { return held.toDateBytes(); }
};

// Values kept as they come and written back unchanged.
struct Verbatim {
    using Held = Json;
    static Json write(const Held &held) { return held; }
};

// An array of any elements. The server sends most of them empty, so an empty one is held
// as null, which needs no allocation, and handed out and written as [].
struct List {
    using Held = Json;
    static Held read(Value value);
    static Json write(const Held &held) { return held.is_null() ? Json::array() : held; }
    static const Json &view(const Held &held);
};

// An object of any members, in their order; an empty one is held as null like an empty
// list, and handed out and written as {}.
struct Map {
    using Held = Json;
    static Held read(Value value);
    static Json write(const Held &held) { return held.is_null() ? Json::object() : held; }
    static const Json &view(const Held &held);
};

// Any value, null included; an absent key reads as null.
struct Any : Verbatim {
    static Held read(Value value);
};

// An array of integers that are byte values (0 to 255), held as the bytes.
struct Bytes {
    using Held = QByteArray;
    static Held read(Value value);
    static Json write(const Held &held);
};

template <class R>
struct Nested {
    using Held = R;
    static Held read(Value value)
    {
        return kit::readRecord<R>(kit::expect(value, simdjson::dom::element_type::OBJECT, "object"));
    }
    static Json write(const Held &held) { return held.toJson(); }
    static void describe(const Held &held, std::string &out) { kit::describeFields(held, out); }
};

template <class R>
struct ListOf {
    using Held = QList<R>;
    static Held read(Value value)
    {
        return kit::readList<R>(kit::expect(value, simdjson::dom::element_type::ARRAY, "array"));
    }
    static Json write(const Held &held)
    {
        Json array = Json::array();
        for (const R &item : held)
            array.push_back(item.toJson());
        return array;
    }
    static void describe(const Held &held, std::string &out)
    {
        out += '[';
        for (qsizetype i = 0; i < held.size(); ++i) {
            if (i > 0)
                out += ", ";
            kit::describeFields(held[i], out);
        }
        out += ']';
    }
};

// Null or absent reads as nothing and is written as null.
template <class K>
struct Nullable;

// A password, a credential or a one-time code: read like K and left out of the log form.
// A server may keep it back, so a record without the key reads, and is written back
// without it: nothing stands in for the secret that an update could store.
template <class K>
struct Secret;

// A kind whose values, or some of them, are texts: a record with a field of it needs a
// text block.
template <class K>
concept HoldsText = K::holdsText;

// Reading, writing, showing and describing a value of kind K, with the record's texts
// for the kinds that take them.
template <class K>
typename K::Held readValue(Value value, TextSink &texts)
{
    if constexpr (requires { K::read(value, texts); })
        return K::read(value, texts);
    else
        return K::read(value);
}

template <class K>
decltype(auto) writeValue(const typename K::Held &held, const TextBlock &texts)
{
    if constexpr (requires { K::write(held, texts); })
        return K::write(held, texts);
    else
        return K::write(held);
}

// What a getter gives: the held value itself, or the form a kind hands out (a QString
// for a text).
template <class K>
decltype(auto) viewOf(const typename K::Held &held, const TextBlock &texts)
{
    if constexpr (requires { K::view(held, texts); })
        return K::view(held, texts);
    else if constexpr (requires { K::view(held); })
        return K::view(held);
    else
        return (held);
}

template <class K>
void describeValue(const typename K::Held &held, const TextBlock &texts, std::string &out)
{
    if constexpr (requires { K::describe(held, texts, out); })
        K::describe(held, texts, out);
    else if constexpr (requires { K::describe(held, out); })
        K::describe(held, out);
    else
        out += writeValue<K>(held, texts).dump();
}

// What a getter gives for a value that may be missing: the form K hands out, or nothing.
template <class K>
struct MaybeView {
    static auto view(const std::optional<typename K::Held> &held, const TextBlock &texts) requires
        requires(const typename K::Held &inner, const TextBlock &block)
    {
        K::view(inner, block);
    }
    {
        using Shown = decltype(K::view(*held, texts));
        return held ? std::optional<Shown>(K::view(*held, texts)) : std::optional<Shown>();
    }
};

template <class K>
struct Nullable : MaybeView<K> {
    using Held = std::optional<typename K::Held>;
    static constexpr bool holdsText = HoldsText<K>;
    static Held read(Value value, TextSink &texts)
    {
        if (value == nullptr || value->is_null())
            return std::nullopt;
        return readValue<K>(value, texts);
    }
    static Json write(const Held &held, const TextBlock &texts)
    {
        return held ? Json(writeValue<K>(*held, texts)) : Json(nullptr);
    }
    static void describe(const Held &held, const TextBlock &texts, std::string &out)
    {
        if (held)
            describeValue<K>(*held, texts, out);
        else
            out += "null";
    }
};

template <class K>
struct Secret : MaybeView<K> {
    using Held = std::optional<typename K::Held>;
    static constexpr bool holdsText = HoldsText<K>;
    static constexpr bool secret = true;
    static Held read(Value value, TextSink &texts)
    {
        if (value == nullptr)
            return std::nullopt;
        return readValue<K>(value, texts);
    }
    static std::optional<Json> write(const Held &held, const TextBlock &texts)
    {
        if (!held)
            return std::nullopt;
        return writeValue<K>(*held, texts);
    }
};

}  // namespace kind

namespace kit {

template <class K>
constexpr bool isSecret = requires
{
    K::secret;
};

template <class R, class K, auto Member, auto Texts>
constexpr auto fieldDescriber()
{
    using Describe = void (*)(const TableBacked &, std::string &);
    if constexpr (isSecret<K>) {
        return Describe{nullptr};
    } else {
        return Describe{[](const TableBacked &record, std::string &out) {
            const R &self = static_cast<const R &>(record);
            kind::describeValue<K>(self.*Member, textsOf(self.*Texts), out);
        }};
    }
}

template <class R, class K, auto Member, auto Texts>
constexpr FieldRow fieldRow(std::string_view key, std::string_view name)
{
    return FieldRow{
        key,
        name,
        [](const TableBacked &record) -> std::optional<Json> {
            const R &self = static_cast<const R &>(record);
            return kind::writeValue<K>(self.*Member, textsOf(self.*Texts));
        },
        fieldDescriber<R, K, Member, Texts>(),
    };
}

template <class K>
[[gnu::always_inline]] void FieldReader::read(std::string_view key, typename K::Held &held)
{
    held = kind::readValue<K>(find(key), m_texts);
}

}  // namespace kit

}  // namespace ferrowin::models

// The rows of a field table are written F(fieldName, "jsonKey", kind); the kind may hold
// commas (kind::ListOf<...>), hence the variadic tail.
#define FERROWIN_RECORD_GETTER(name, key, ...)                                                                         \
    decltype(auto) name() const                                                                                        \
    {                                                                                                                  \
        return ::ferrowin::models::kind::viewOf<__VA_ARGS__>(m_##name, ::ferrowin::models::kit::textsOf(m_texts));     \
    }
#define FERROWIN_RECORD_MEMBER(name, key, ...) typename __VA_ARGS__::Held m_##name{};
#define FERROWIN_RECORD_HOLDS_TEXT(name, key, ...) || ::ferrowin::models::kind::HoldsText<__VA_ARGS__>
#define FERROWIN_RECORD_READ(name, key, ...) reader.read<__VA_ARGS__>(key, m_##name);
#define FERROWIN_RECORD_ROW(name, key, ...)                                                                            \
    ::ferrowin::models::kit::fieldRow<Self, __VA_ARGS__, &Self::m_##name, &Self::m_texts>(key, #name),

// Declares a record class's getters, members and reader (`reader` is the name of the
// named constructor: fromJson, or fromMap).
#define FERROWIN_RECORD_NAMED(Class, FIELDS, reader)                                                                   \
public:                                                                                                                \
    static constexpr std::string_view kRecordName = #Class;                                                            \
    /* An empty record, for containers; records with values come from the reader. */                                   \
    Class() = default;                                                                                                 \
    static Class reader(simdjson::dom::element element)                                                                \
    {                                                                                                                  \
        return ::ferrowin::models::kit::readRecord<Class>(element);                                                    \
    }                                                                                                                  \
    static Class reader(const ::ferrowin::models::Json &json)                                                          \
    {                                                                                                                  \
        return ::ferrowin::models::kit::readRecord<Class>(json);                                                       \
    }                                                                                                                  \
    std::string_view recordName() const override                                                                       \
    {                                                                                                                  \
        return kRecordName;                                                                                            \
    }                                                                                                                  \
    std::span<const ::ferrowin::models::kit::FieldRow> fieldTable() const override;                                    \
    FIELDS(FERROWIN_RECORD_GETTER)                                                                                     \
                                                                                                                       \
private:                                                                                                               \
    static constexpr bool kHoldsTexts = false FIELDS(FERROWIN_RECORD_HOLDS_TEXT);                                      \
    void readOwnFields(::ferrowin::models::kit::FieldReader &reader) override;                                         \
    FIELDS(FERROWIN_RECORD_MEMBER)                                                                                     \
    [[no_unique_address]] std::conditional_t<kHoldsTexts, ::ferrowin::models::kit::TextBlock,                          \
                                             ::ferrowin::models::kit::NoTexts>                                         \
        m_texts;

#define FERROWIN_RECORD(Class, FIELDS) FERROWIN_RECORD_NAMED(Class, FIELDS, fromJson)

// Defines the field table and the reader of a record class; put it in the record's .cpp.
#define FERROWIN_RECORD_TABLE(Class, FIELDS)                                                                           \
    std::span<const ::ferrowin::models::kit::FieldRow> Class::fieldTable() const                                       \
    {                                                                                                                  \
        using Self = Class;                                                                                            \
        static constexpr ::ferrowin::models::kit::FieldRow kTable[] = {FIELDS(FERROWIN_RECORD_ROW)};                   \
        return kTable;                                                                                                 \
    }                                                                                                                  \
    void Class::readOwnFields(::ferrowin::models::kit::FieldReader &reader)                                            \
    {                                                                                                                  \
        FIELDS(FERROWIN_RECORD_READ)                                                                                   \
        reader.keep(m_texts);                                                                                          \
    }
