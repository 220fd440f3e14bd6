#pragma once

// The machinery shared by all records: each record class lists its fields once, in key
// order, as a table of (field name, JSON key, kind), and reading, writing, the lookup by
// field name and the log form all come from that one table.
//
//   #define FERROWIN_GENERAL_NOTES_FIELDS(F)  F(id, "_id", kind::Text)  F(noteTitle, "noteTitle", kind::Text) ...
//   class GeneralNotes final : public Record { FERROWIN_RECORD(GeneralNotes, FERROWIN_GENERAL_NOTES_FIELDS) };
//   // and in the .cpp:  FERROWIN_RECORD_TABLE(GeneralNotes, FERROWIN_GENERAL_NOTES_FIELDS)

#include "app/dataModels/date_time_value.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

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

// One row of a record's field table. The function pointers are made from the field's
// kind and member, so the row is all the record has to say about the field.
struct FieldRow {
    std::string_view key;   // the JSON key
    std::string_view name;  // the field's name, by which generic code asks for it
    // `value` is null when the key is absent.
    void (*read)(TableBacked &record, const simdjson::dom::element *value);
    // Nothing when the record leaves the key out.
    std::optional<Json> (*write)(const TableBacked &record);
    // Null for a secret, which the log form leaves out.
    void (*describe)(const TableBacked &record, std::string &out);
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
// The present value, after checking that it is of the expected JSON kind.
simdjson::dom::element expect(const simdjson::dom::element *value, simdjson::dom::element_type type,
                              std::string_view kindName);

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

// Calls readInto(item) for every element of an array of R; a record that does not read
// is refused naming its element.
template <class R, class ReadInto>
void readEach(simdjson::dom::element element, ReadInto readInto)
{
    simdjson::dom::array array;
    if (element.get_array().get(array) != simdjson::SUCCESS)
        refuse("expected an array of " + std::string(R::kRecordName) + ", found "
               + std::string(jsonKindName(element.type())));
    std::size_t index = 0;
    for (simdjson::dom::element item : array) {
        try {
            readInto(item);
        } catch (const RecordError &error) {
            refuse("element " + std::to_string(index) + ": " + error.what());
        }
        ++index;
    }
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

// The records of an array, each in the shared block it is kept in by the lists of the
// screens: read in one pass, where they stay.
template <class R>
QList<std::shared_ptr<const Record>> readSharedList(simdjson::dom::element element)
{
    QList<std::shared_ptr<const Record>> list;
    if (simdjson::dom::array array; element.get_array().get(array) == simdjson::SUCCESS)
        list.reserve(static_cast<qsizetype>(array.size()));
    readEach<R>(element, [&list](simdjson::dom::element item) {
        auto record = std::make_shared<R>();
        readFields(*record, item);
        list.append(std::move(record));
    });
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
namespace kind {

using Value = const simdjson::dom::element *;  // null when the key is absent

// Held as the UTF-8 text the server sent: most texts are short enough to need no
// allocation, and a page is read far more often than each of its texts is shown. The
// getters hand out a QString.
struct Text {
    using Held = std::string;
    static Held read(Value value);
    static Json write(const Held &held) { return held; }
    static QString view(const Held &held) { return QString::fromStdString(held); }
};

// Values held as the C++ value of the same kind and written as it.
template <class T>
struct Plain {
    using Held = T;
    static Json write(Held held) { return held; }
};

// A number without fraction part; 5.0 is refused.
struct Integer : Plain<qint64> {
    static Held read(Value value);
};

struct Boolean : Plain<bool> {
    static Held read(Value value);
};

// Any number; an integer is held and written as a real.
struct Real : Plain<double> {
    static Held read(Value value);
};

struct DateTime {
    using Held = DateTimeValue;
    static Held read(Value value);
    static Json write(const Held &held) { return held.toIsoText(); }
};

// Read as a date-time, written as its own year-month-day.
struct Date : DateTime {
    static Json write(const Held &held) { return held.toDateText(); }
};

// Values kept as they come and written back unchanged.
struct Verbatim {
    using Held = Json;
    static Json write(const Held &held) { return held; }
};

// An array of any elements.
struct List : Verbatim {
    static Held read(Value value);
};

// An object of any members, in their order.
struct Map : Verbatim {
    static Held read(Value value);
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

// What a getter gives: the held value itself, or the form a kind hands out (a QString
// for a text).
template <class K>
decltype(auto) viewOf(const typename K::Held &held)
{
    if constexpr (requires { K::view(held); })
        return K::view(held);
    else
        return (held);
}

template <class K>
void describeValue(const typename K::Held &held, std::string &out)
{
    if constexpr (requires { K::describe(held, out); })
        K::describe(held, out);
    else
        out += K::write(held).dump();
}

// What a getter gives for a value that may be missing: the form K hands out, or nothing.
template <class K>
struct MaybeView {
    static auto view(const std::optional<typename K::Held> &held) requires requires(const typename K::Held &inner)
    {
        K::view(inner);
    }
    {
        using Shown = decltype(K::view(*held));
        return held ? std::optional<Shown>(K::view(*held)) : std::optional<Shown>();
    }
};

template <class K>
struct Nullable : MaybeView<K> {
    using Held = std::optional<typename K::Held>;
    static Held read(Value value)
    {
        if (value == nullptr || value->is_null())
            return std::nullopt;
        return K::read(value);
    }
    static Json write(const Held &held) { return held ? K::write(*held) : Json(nullptr); }
    static void describe(const Held &held, std::string &out)
    {
        if (held)
            describeValue<K>(*held, out);
        else
            out += "null";
    }
};

template <class K>
struct Secret : MaybeView<K> {
    using Held = std::optional<typename K::Held>;
    static constexpr bool secret = true;
    static Held read(Value value)
    {
        if (value == nullptr)
            return std::nullopt;
        return K::read(value);
    }
    static std::optional<Json> write(const Held &held)
    {
        if (!held)
            return std::nullopt;
        return K::write(*held);
    }
};

}  // namespace kind

namespace kit {

template <class K>
constexpr bool isSecret = requires
{
    K::secret;
};

template <class R, class K, auto Member>
constexpr auto fieldDescriber()
{
    using Describe = void (*)(const TableBacked &, std::string &);
    if constexpr (isSecret<K>) {
        return Describe{nullptr};
    } else {
        return Describe{[](const TableBacked &record, std::string &out) {
            kind::describeValue<K>(static_cast<const R &>(record).*Member, out);
        }};
    }
}

template <class R, class K, auto Member>
constexpr FieldRow fieldRow(std::string_view key, std::string_view name)
{
    return FieldRow{
        key,
        name,
        [](TableBacked &record, const simdjson::dom::element *value) {
            static_cast<R &>(record).*Member = K::read(value);
        },
        [](const TableBacked &record) -> std::optional<Json> {
            return K::write(static_cast<const R &>(record).*Member);
        },
        fieldDescriber<R, K, Member>(),
    };
}

}  // namespace kit

}  // namespace ferrowin::models

// The rows of a field table are written F(fieldName, "jsonKey", kind); the kind may hold
// commas (kind::ListOf<...>), hence the variadic tail.
#define FERROWIN_RECORD_GETTER(name, key, ...)                                                                         \
    decltype(auto) name() const                                                                                        \
    {                                                                                                                  \
        return ::ferrowin::models::kind::viewOf<__VA_ARGS__>(m_##name);                                                \
    }
#define FERROWIN_RECORD_MEMBER(name, key, ...) typename __VA_ARGS__::Held m_##name{};
#define FERROWIN_RECORD_ROW(name, key, ...)                                                                            \
    ::ferrowin::models::kit::fieldRow<Self, __VA_ARGS__, &Self::m_##name>(key, #name),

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
    FIELDS(FERROWIN_RECORD_MEMBER)

#define FERROWIN_RECORD(Class, FIELDS) FERROWIN_RECORD_NAMED(Class, FIELDS, fromJson)

// Defines the field table of a record class; put it in the record's .cpp.
#define FERROWIN_RECORD_TABLE(Class, FIELDS)                                                                           \
    std::span<const ::ferrowin::models::kit::FieldRow> Class::fieldTable() const                                       \
    {                                                                                                                  \
        using Self = Class;                                                                                            \
        static constexpr ::ferrowin::models::kit::FieldRow kTable[] = {FIELDS(FERROWIN_RECORD_ROW)};                   \
        return kTable;                                                                                                 \
    }
