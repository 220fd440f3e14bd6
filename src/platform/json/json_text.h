#pragma once

// QString in the JSON written and kept with nlohmann: a QString goes into a value, and
// comes out of one, as the UTF-8 text the value holds, so that the code that builds a
// request or reads a values map works in the text type the screens show. Every change
// between a QString and the std::string nlohmann holds is made here.
//
//   body["memberName"] = member.memberName();
//   const QString title = body.at("useMessage").get<QString>();
//   const QString shown = values.value("remarks", QString());

#include <QString>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace nlohmann {

template <>
struct adl_serializer<QString> {
    // A character that UTF-16 cannot carry (a lone surrogate) is written as QString
    // writes it in UTF-8.
    template <class BasicJson>
    static void to_json(BasicJson &json, const QString &text)
    {
        json = text.toStdString();
    }
    // Bytes that are not UTF-8 read as U+FFFD; a value that is not a text throws
    // nlohmann's type_error, as reading it as a std::string does.
    template <class BasicJson>
    static void from_json(const BasicJson &json, QString &text)
    {
        text = QString::fromStdString(json.template get<std::string>());
    }
};

}  // namespace nlohmann

namespace ferrowin::json {

// The key of an object's member named by a QString, for operator[] and find.
inline std::string key(const QString &name)
{
    return name.toStdString();
}

// The name of an object's member as a QString.
inline QString keyText(const std::string &key)
{
    return QString::fromStdString(key);
}

// The member's value as text when it is a text; otherwise (absent, null, another kind,
// or no object at all) the text given.
template <class BasicJson>
QString textOr(const BasicJson &object, std::string_view name, const QString &otherwise = {})
{
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->template get<QString>() : otherwise;
}

// The value's JSON text, compact, as dump() writes it (invalid UTF-8 in a text throws
// nlohmann's type_error there as well).
template <class BasicJson>
QString dumpText(const BasicJson &value)
{
    return QString::fromStdString(value.dump());
}

}  // namespace ferrowin::json
