/*
 * Moves a print document between JSON and the route arguments a page is opened with.
 * printPageArguments stores the whole document under one key. printDocumentOf takes it back out
 * when that key holds a JSON object; otherwise it converts the entire argument map with jsonOf, so
 * a page opened with plain arguments still yields a document. routeArgumentsOf goes the other way
 * and turns each member of a JSON object into an argument.
 */
#include "app/lockedFiles/print_arguments.h"

#include "app/lockedFiles/form_page_arguments.h"
#include "platform/json/json_text.h"

#include <QVariantList>

namespace ferrowin {
namespace {

using Json = nlohmann::ordered_json;

// The single key that printPageArguments writes and printDocumentOf looks for first.
const QString kDocument = QStringLiteral("printDocument");

// Converts recursively: integers widen to 64 bits, floats become double, maps and lists recurse,
// an invalid value becomes null, and any other type falls back to its text. A QVariantMap's keys
// come out in its sorted order, so {"b":1,"a":[true]} gives {"a":[true],"b":1}.
Json jsonOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Json>())
        return value.value<Json>();
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QVariantMap: {
        Json object = Json::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object[json::key(it.key())] = jsonOf(it.value());
        return object;
    }
    case QMetaType::QVariantList: {
        Json list = Json::array();
        for (const QVariant &item : value.toList())
            list.push_back(jsonOf(item));
        return list;
    }
    default:
        break;
    }
    if (!value.isValid())
        return nullptr;
    return value.toString();
}

}  // namespace

nav::RouteArguments printPageArguments(const Json &document)
{
    return {{kDocument, QVariant::fromValue(document)}};
}

std::optional<Json> printDocumentOf(const nav::RouteArguments &arguments)
{
    if (arguments.isEmpty())
        return std::nullopt;
    const QVariant whole = arguments.value(kDocument);
    if (whole.metaType() == QMetaType::fromType<Json>() && whole.value<Json>().is_object())
        return whole.value<Json>();
    return jsonOf(QVariant(arguments));
}

nav::RouteArguments routeArgumentsOf(const Json &object)
{
    nav::RouteArguments arguments;
    // Anything but an object gives empty arguments; null members are skipped, integers are stored
    // as int, and arrays and objects stay JSON values.
    if (!object.is_object())
        return arguments;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = json::keyText(it.key());
        const Json &value = it.value();
        if (value.is_string())
            arguments.insert(key, value.get<QString>());
        else if (value.is_boolean())
            arguments.insert(key, value.get<bool>());
        else if (value.is_number_integer())
            arguments.insert(key, QVariant::fromValue(value.get<qint64>()).toInt());
        else if (value.is_number())
            arguments.insert(key, value.get<double>());
        else if (!value.is_null())
            arguments.insert(key, QVariant::fromValue(value));
    }
    return arguments;
}

}  // namespace ferrowin
