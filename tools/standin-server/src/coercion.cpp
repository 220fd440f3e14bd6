/*
 * Converts a value sent for one schema field into the stored form of its kind, or refuses the
 * request with a 406 that names the field's key. coerce also takes the field's stored value and
 * the club: the stored value lets a blank date or a password keep what is there, and the club
 * supplies new ids for entries. defaultValue gives the value a field takes when nothing is sent.
 * Numbers may arrive as text, and blanks (null or an empty string) mostly become zero, false or
 * empty.
 */
#include "coercion.h"

#include "api_error.h"
#include "club.h"
#include "crypto.h"
#include "dates.h"

#include <cmath>
#include <cstdlib>

namespace standin {
namespace {

[[noreturn]] void wrongKind(const Field &field, const char *kind)
{
    refuse("\"" + field.key + "\" must be " + kind);
}

bool isBlank(const Json &value)
{
    return value.is_null() || (value.is_string() && value.get_ref<const std::string &>().empty());
}

std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    // Trims only spaces and tabs; a text made of nothing else becomes empty.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::optional<double> readNumber(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (!value.is_string())
        return std::nullopt;
    const std::string text = trimmed(value.get<std::string>());
    if (text.empty())
        return std::nullopt;
    char *end = nullptr;
    // strtod must use up the whole trimmed text, so "12abc" and "1 2" are refused while "1e3"
    // passes; infinities and NaN are refused by the finiteness test.
    const double number = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::string refId(const Field &field, const Json &value)
{
    // Any string is taken as the id as it stands, without looking the document up.
    if (value.is_string())
        return value.get<std::string>();
    // A form may send back the embedded document it was shown.
    if (value.is_object() && value.contains("_id") && value["_id"].is_string())
        return value["_id"].get<std::string>();
    wrongKind(field, "an identifier");
}

Json coerceEntries(const Field &field, const Json &value, Club &club, std::int64_t now)
{
    if (!value.is_array())
        wrongKind(field, "a list");
    Json entries = Json::array();
    for (const Json &element : value) {
        if (!element.is_object())
            wrongKind(field, "a list of entries");
        Json entry = Json::object();
        // Every key but "_id" is kept; strings and nulls stay as they are and any other value is
        // stored as its JSON text, so 5 becomes "5" and {"a":1} becomes "{\"a\":1}".
        for (const auto &[key, item] : element.items())
            if (key != "_id")
                entry[key] = item.is_string() || item.is_null() ? item : Json(item.dump());
        const bool hasId = element.contains("_id") && element["_id"].is_string()
                           && !element["_id"].get_ref<const std::string &>().empty();
        // An entry keeps a non-empty string id it was sent; any other entry gets a new id from the
        // club, stamped with now.
        entry["_id"] = hasId ? element["_id"] : Json(club.newId(now));
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

Json defaultValue(const Field &field, std::int64_t now)
{
    switch (field.kind) {
    case Kind::Text:
    case Kind::Ref:
        return "";
    case Kind::Integer:
        return 0;
    case Kind::Real:
        return 0.0;
    case Kind::Boolean:
        return false;
    case Kind::DateTime:
        return field.nullable ? Json(nullptr) : Json(dates::toIso(now));
    case Kind::List:
    case Kind::RefList:
    case Kind::Entries:
        return Json::array();
    case Kind::Map:
        return Json::object();
    case Kind::Any:
    case Kind::NullableRef:
        return nullptr;
    case Kind::Password:
        // Matches no password, so a record saved without one cannot be signed in with.
        return "!";
    }
    return nullptr;
}

Json coerce(const Field &field, const Json &value, const Json &stored, Club &club, std::int64_t now)
{
    switch (field.kind) {
    case Kind::Text:
        if (value.is_string())
            return value;
        if (value.is_null())
            return "";
        // Numbers and booleans become their JSON text, so 3.5 becomes "3.5" and true becomes
        // "true"; arrays and objects are refused.
        if (value.is_number() || value.is_boolean())
            return value.dump();
        // wrongKind never returns, so no case runs on into the next.
        wrongKind(field, "a text");
    case Kind::Integer: {
        if (isBlank(value))
            return 0;
        const auto number = readNumber(value);
        // The number must be whole and within 9e15 either way, below 2^53 where doubles stop
        // holding every integer; "7.0" gives 7, "7.5" is refused.
        if (!number || std::floor(*number) != *number || std::fabs(*number) > 9e15)
            wrongKind(field, "a whole number");
        return static_cast<std::int64_t>(*number);
    }
    case Kind::Real: {
        if (isBlank(value))
            return 0.0;
        const auto number = readNumber(value);
        if (!number)
            wrongKind(field, "a number");
        return *number;
    }
    case Kind::Boolean:
        if (value.is_boolean())
            return value;
        // Only "true" or 1 and "false" or 0 are read besides real booleans and blanks; "yes" or 2
        // is refused.
        if (value == "true" || value == 1)
            return true;
        if (value == "false" || value == 0 || isBlank(value))
            return false;
        wrongKind(field, "true or false");
    case Kind::DateTime: {
        if (field.nullable && value.is_null())
            return nullptr;
        // A blank date keeps a stored date string, so an emptied form field does not erase the
        // date; with nothing stored, a nullable date becomes null and any other the current time.
        if (isBlank(value)) {
            if (stored.is_string())
                return stored;
            return field.nullable ? Json(nullptr) : Json(dates::toIso(now));
        }
        if (!value.is_string())
            wrongKind(field, "a date");
        // Whatever dates::parse accepts is written back in the single form toIso gives.
        const auto ms = dates::parse(trimmed(value.get<std::string>()));
        if (!ms)
            wrongKind(field, "a date");
        return dates::toIso(*ms);
    }
    case Kind::List:
        if (value.is_null())
            return Json::array();
        if (!value.is_array())
            wrongKind(field, "a list");
        return value;
    case Kind::Map:
        if (value.is_null())
            return Json::object();
        if (!value.is_object())
            wrongKind(field, "a map");
        return value;
    case Kind::Any:
        return value;
    case Kind::Password:
        if (!value.is_string())
            wrongKind(field, "a text");
        // An empty text, or the stored hash sent back, keeps the stored hash, so a record returned
        // unchanged is not hashed a second time; any other text is hashed as a new password.
        if (stored.is_string() && (value.get_ref<const std::string &>().empty() || value == stored))
            return stored;
        return crypto::hashPassword(value.get<std::string>());
    case Kind::Ref:
        // A blank reference becomes "" here, but null for a NullableRef.
        return isBlank(value) ? Json("") : Json(refId(field, value));
    case Kind::NullableRef:
        return isBlank(value) ? Json(nullptr) : Json(refId(field, value));
    case Kind::RefList: {
        if (value.is_null())
            return Json::array();
        if (!value.is_array())
            wrongKind(field, "a list");
        Json ids = Json::array();
        // Each element may be an id or an embedded document, as for a single reference.
        for (const Json &element : value)
            ids.push_back(refId(field, element));
        return ids;
    }
    case Kind::Entries:
        if (value.is_null())
            return Json::array();
        return coerceEntries(field, value, club, now);
    }
    return value;
}

}  // namespace standin
