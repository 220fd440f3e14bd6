/*
 * Implements the out-of-line parts of the record machinery. Reply text is parsed with a reused
 * parser that retries once on a repaired copy. FieldReader walks a record's object so each field
 * finds its key. Failures become RecordError messages that nest the record name, the key and the
 * element index. Texts are packed into a per-record TextBlock whose first four bytes hold the
 * length. The field table drives writing, lookup by name and the log form, and the kinds too long
 * to inline (Integer refusals, Real, DateTime, List, Map, Any, Bytes) live here.
 */
#include "app/dataModels/record_kit.h"

#include <QDebug>

#include <cstring>
#include <ostream>

namespace ferrowin::models {

namespace kit {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Every refusal passes through here, so enclosing readers (readFields, readElement) can catch it
// and rethrow it with their own prefix as it climbs.
void refuse(std::string reason)
{
    throw RecordError(reason);
}

// INT64 and UINT64 both read as "integer", so messages speak of JSON kinds rather than of how
// simdjson stores the number.
std::string_view jsonKindName(element_type type)
{
    switch (type) {
    case element_type::ARRAY:
        return "array";
    case element_type::OBJECT:
        return "object";
    case element_type::INT64:
    case element_type::UINT64:
        return "integer";
    case element_type::DOUBLE:
        return "real number";
    case element_type::STRING:
        return "text";
    case element_type::BOOL:
        return "boolean";
    case element_type::NULL_VALUE:
        return "null";
    }
    // Reached only for a type value outside the enumerators listed above.
    return "unknown value";
}

// A null pointer means the key was absent and is reported as "missing"; otherwise, e.g. a string
// where an integer was expected gives "expected integer, found text".
void refuseKind(const element *value, std::string_view kindName)
{
    if (value == nullptr)
        refuse("missing");
    refuse("expected " + std::string(kindName) + ", found " + std::string(jsonKindName(value->type())));
}

void TextBlock::assign(std::string_view bytes)
{
    // An empty text keeps no allocation, so copying a record whose texts are all empty allocates
    // nothing.
    if (bytes.empty()) {
        m_block.reset();
        return;
    }
    // Layout is a 4-byte length followed by the bytes; e.g. "abc" takes 7 bytes, with 3 in the
    // first four.
    const auto size = static_cast<std::uint32_t>(bytes.size());
    m_block.reset(new char[kHeader + size]);
    // memcpy writes the length without needing the char array to be aligned for uint32_t.
    std::memcpy(m_block.get(), &size, kHeader);
    std::memcpy(m_block.get() + kHeader, bytes.data(), size);
}

// Returns the payload after the header; view() slices it by TextRef offsets, which count from the
// end of the header.
std::string_view TextBlock::bytes() const
{
    if (!m_block)
        return {};
    std::uint32_t size = 0;
    std::memcpy(&size, m_block.get(), kHeader);
    return std::string_view(m_block.get() + kHeader, size);
}

// One shared empty block for every record class without texts, so getters and writers can call
// textsOf the same way for both; being const, it cannot be assigned.
const TextBlock &textsOf(NoTexts)
{
    static const TextBlock none;
    return none;
}

// Called on the first non-empty text only; m_start marks where this sink's texts begin, since an
// enclosing record's sink may already have appended to the same thread buffer.
void TextSink::start()
{
    thread_local std::string buffer;
    m_buffer = &buffer;
    m_start = buffer.size();
}

// Recursively copies a parsed element into an ordered nlohmann value, keeping signed, unsigned and
// real numbers apart and members in document order.
Json toJsonValue(element value)
{
    switch (value.type()) {
    case element_type::ARRAY: {
        Json array = Json::array();
        // value_unsafe is used only after the switch has confirmed the type, so the access cannot
        // fail.
        const simdjson::dom::array items = value.get_array().value_unsafe();
        for (element item : items)
            array.push_back(toJsonValue(item));
        return array;
    }
    case element_type::OBJECT: {
        Json object = Json::object();
        // A repeated key keeps its first value, as a lookup by key would find it.
        const simdjson::dom::object members = value.get_object().value_unsafe();
        for (simdjson::dom::key_value_pair member : members)
            object.emplace(std::string(member.key), toJsonValue(member.value));
        return object;
    }
    case element_type::INT64:
        return value.get_int64().value_unsafe();
    case element_type::UINT64:
        return value.get_uint64().value_unsafe();
    case element_type::DOUBLE:
        return value.get_double().value_unsafe();
    case element_type::STRING:
        return std::string(value.get_string().value_unsafe());
    case element_type::BOOL:
        return value.get_bool().value_unsafe();
    case element_type::NULL_VALUE:
        break;
    }
    // Null, and any type not listed, becomes JSON null.
    return nullptr;
}

// The true argument lets simdjson copy the text into a padded buffer when needed, so callers need
// not pad their input.
simdjson::dom::element parseText(std::string_view text, std::string_view recordName)
{
    // Reused so that its buffers grow once rather than on every reply.
    static simdjson::dom::parser parser;
    element root;
    simdjson::error_code error = parser.parse(text.data(), text.size(), true).get(root);
    // One bad character in one text spoils no more than that character.
    if (lenient::isTextFault(error)) {
        // The DOM keeps its own copies of strings, so root stays valid after repaired goes out of
        // scope.
        const std::string repaired = lenient::repairedJson(text);
        error = parser.parse(repaired.data(), repaired.size(), true).get(root);
    }
    if (error != simdjson::SUCCESS)
        refuse(std::string(recordName) + ": not JSON: " + simdjson::error_message(error));
    return root;
}

// Searches from the cursor to the end, then wraps to the start. A hit leaves the cursor just past
// the found key. E.g. keys a, b, c with the cursor on c: seeking a scans c, wraps, finds a and
// leaves the cursor on b.
const element *FieldReader::seek(std::string_view key)
{
    const auto findIn = [&](simdjson::dom::object::iterator from, simdjson::dom::object::iterator to) {
        for (auto it = from; it != to; ++it) {
            if (sameKey(it.key(), key))
                return it;
        }
        return m_end;
    };
    simdjson::dom::object::iterator it = findIn(m_cursor, m_end);
    if (it == m_end)
        it = findIn(m_begin, m_cursor);
    // Null lets each kind decide: most refuse it as missing, while Nullable, Secret and Any accept
    // it.
    if (it == m_end)
        return nullptr;
    // The element is copied into m_found so the returned pointer outlives the iterator; the next
    // find overwrites it.
    m_found = it.value();
    m_cursor = ++it;
    return &m_found;
}

// Checks for an object, then runs the record's generated readOwnFields; any field refusal is
// rethrown with the record name and the key being read prefixed.
void readFields(TableBacked &record, element value)
{
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        refuse(std::string(record.recordName()) + ": expected an object, found "
               + std::string(jsonKindName(value.type())));
    // A fresh sink per record; a nested record opens its own inside Nested::read on the same
    // thread buffer and trims it back when its sink is destroyed.
    TextSink texts;
    FieldReader reader(object, texts);
    try {
        record.readOwnFields(reader);
    } catch (const RecordError &error) {
        refuse(std::string(record.recordName()) + ": key \"" + std::string(reader.key()) + "\": " + error.what());
    }
}

// Produces Name{field: value, ...} in table order. Rows with a null describe (secrets) are
// skipped, and first places the separators, so a skipped leading row leaves no stray comma.
void describeFields(const TableBacked &record, std::string &out)
{
    out += record.recordName();
    out += '{';
    bool first = true;
    for (const FieldRow &row : record.fieldTable()) {
        if (row.describe == nullptr)
            continue;
        if (!first)
            out += ", ";
        first = false;
        out += row.name;
        out += ": ";
        row.describe(record, out);
    }
    out += '}';
}

// Linear over the table; the first row whose name matches wins.
std::optional<Json> TableBacked::field(std::string_view name) const
{
    for (const FieldRow &row : fieldTable()) {
        if (row.name == name)
            return row.write(*this);
    }
    return std::nullopt;
}

QString TableBacked::describe() const
{
    std::string out;
    describeFields(*this, out);
    return QString::fromStdString(out);
}

// Keys come out in table order because Json is ordered; a row that writes nothing (an absent
// Secret) leaves its key out instead of writing null.
Json TableBacked::writeFields() const
{
    Json json = Json::object();
    for (const FieldRow &row : fieldTable()) {
        if (std::optional<Json> value = row.write(*this))
            json.emplace(std::string(row.key), std::move(*value));
    }
    return json;
}

}  // namespace kit

// nlohmann finds this through argument-dependent lookup, so a Record can be assigned to or pushed
// into a Json directly.
void to_json(Json &json, const Record &record)
{
    json = record.toJson();
}

QDebug operator<<(QDebug debug, const kit::TableBacked &record)
{
    // The saver restores the stream's quoting and spacing afterwards, so noquote and nospace do
    // not carry over to later output.
    const QDebugStateSaver saver(debug);
    debug.noquote().nospace() << record.describe();
    return debug;
}

std::ostream &operator<<(std::ostream &out, const kit::TableBacked &record)
{
    return out << record.describe().toStdString();
}

namespace kind {

using simdjson::dom::element;
using simdjson::dom::element_type;

// A UINT64 element means simdjson read a value above the int64 range, e.g. 9223372036854775808,
// which gets the range message; anything else, absence included, gets the generic kind message.
void Integer::refuseOther(Value value)
{
    if (value != nullptr && value->type() == element_type::UINT64)
        kit::refuse("integer out of range");
    kit::refuseKind(value, "integer");
}

// Integers are converted to double, so magnitudes above 2^53 can lose precision; a missing key is
// refused before the type switch.
double Real::read(Value value)
{
    if (value == nullptr)
        kit::refuse("missing");
    switch (value->type()) {
    case element_type::INT64:
        return static_cast<double>(value->get_int64().value_unsafe());
    case element_type::UINT64:
        return static_cast<double>(value->get_uint64().value_unsafe());
    case element_type::DOUBLE:
        return value->get_double().value_unsafe();
    default:
        kit::refuse("expected number, found " + std::string(kit::jsonKindName(value->type())));
    }
}

DateTimeValue DateTime::read(Value value)
{
    const std::string_view text =
        kit::expect(value, element_type::STRING, "date-time text").get_string().value_unsafe();
    const std::optional<DateTimeValue> parsed = DateTimeValue::parse(text);
    if (!parsed) {
        // At most 40 bytes of the bad value are quoted, with an ellipsis after, so a long value
        // cannot flood the message.
        constexpr std::size_t kShown = 40;
        kit::refuse("malformed date-time \"" + std::string(text.substr(0, kShown))
                    + (text.size() > kShown ? "...\"" : "\""));
    }
    return *parsed;
}

// Only an array is accepted; JSON null and an absent key are refused. An empty array returns null,
// which stores nothing allocated, and view and write turn it back into [].
Json List::read(Value value)
{
    const element array = kit::expect(value, element_type::ARRAY, "array");
    if (array.get_array().value_unsafe().size() == 0)
        return nullptr;
    return kit::toJsonValue(array);
}

// Null maps to a function-local static, so getters can return const Json& without allocating.
const Json &List::view(const Held &held)
{
    static const Json empty = Json::array();
    return held.is_null() ? empty : held;
}

// Same as List: only an object is accepted, and an empty one is stored as null.
Json Map::read(Value value)
{
    const element object = kit::expect(value, element_type::OBJECT, "object");
    if (object.get_object().value_unsafe().size() == 0)
        return nullptr;
    return kit::toJsonValue(object);
}

const Json &Map::view(const Held &held)
{
    static const Json empty = Json::object();
    return held.is_null() ? empty : held;
}

// An absent key and JSON null both hold null, so the two cannot be told apart after reading.
Json Any::read(Value value)
{
    return value == nullptr ? Json(nullptr) : kit::toJsonValue(*value);
}

// Each element must be an INT64 in 0..255. A UINT64 can only lie above int64's range, so it gets
// the range message directly.
QByteArray Bytes::read(Value value)
{
    const simdjson::dom::array array = kit::expect(value, element_type::ARRAY, "array").get_array().value_unsafe();
    // Written in place: a document's bytes run to hundreds of thousands.
    QByteArray bytes(static_cast<qsizetype>(array.size()), Qt::Uninitialized);
    char *const out = bytes.data();
    std::size_t index = 0;
    for (element item : array) {
        // Captures the current index, so e.g. [1, 300] fails with "element 1: byte value 300
        // outside 0-255".
        const auto refuseElement = [index](const std::string &reason) {
            kit::refuse("element " + std::to_string(index) + ": " + reason);
        };
        if (item.type() == element_type::UINT64)
            refuseElement("byte value outside 0-255");
        if (item.type() != element_type::INT64)
            refuseElement("expected a byte value, found " + std::string(kit::jsonKindName(item.type())));
        const std::int64_t byte = item.get_int64().value_unsafe();
        if (byte < 0 || byte > 255)
            refuseElement("byte value " + std::to_string(byte) + " outside 0-255");
        // Storage was sized to array.size() beforehand, and index advances once per element, so it
        // stays within that size.
        out[index] = static_cast<char>(byte);
        ++index;
    }
    return bytes;
}

// Each char is cast through unsigned char, so bytes above 127 are written as 128-255 instead of as
// negative numbers.
Json Bytes::write(const Held &held)
{
    Json array = Json::array();
    for (const char byte : held)
        array.push_back(static_cast<unsigned char>(byte));
    return array;
}

}  // namespace kind

}  // namespace ferrowin::models
