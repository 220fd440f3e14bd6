/*
 * Moves a print document into and out of route arguments. printPageArguments stores the ordered
 * JSON map whole under one key, and printDocumentOf takes it back from there. When that key holds
 * no JSON object, the whole argument map is turned into JSON instead, each value through
 * jsonOfArgument. routeArgumentsOf turns a JSON object into arguments and keeps nested values as
 * JSON, so they come back unchanged.
 */
#include "app/lockedFiles/export/print_arguments.h"

#include "app/lockedFiles/forms/form_page_arguments.h"
#include "platform/json/json_text.h"
#include "platform/services/variant_json.h"

#include <QVariantList>

namespace ferrowin {
namespace {

using Json = nlohmann::ordered_json;

const QString kDocument = QStringLiteral("printDocument");

// A value the route arguments hold as it is (a record's JSON map) goes as that JSON;
// anything else that JSON cannot hold, as its text.
Json jsonOfArgument(const QVariant &value)
{
    // A value stored as JSON, as routeArgumentsOf stores maps and lists, passes through as it is
    // and keeps its key order.
    if (value.metaType() == QMetaType::fromType<Json>())
        return value.value<Json>();
    return services::variantTextJson(value);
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
    // Only an object counts; a string or list stored under this key falls through to the whole-map
    // conversion below.
    if (whole.metaType() == QMetaType::fromType<Json>() && whole.value<Json>().is_object())
        return whole.value<Json>();
    return services::jsonOfVariant(QVariant(arguments), jsonOfArgument);
}

nav::RouteArguments routeArgumentsOf(const Json &object)
{
    nav::RouteArguments arguments;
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
