#pragma once

#include "platform/navigation/navigator.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace ferrowin {

// The print page's route arguments. The page sends the opener's document map unchanged
// as the body of "share/getPdf", so the map travels whole, in its key order, under one
// argument; a route argument map alone would sort the keys.
nav::RouteArguments printPageArguments(const nlohmann::ordered_json &document);
// The document map of the print page's arguments: the map printPageArguments put there,
// or else the plain arguments written as a map; nothing when there are no arguments.
std::optional<nlohmann::ordered_json> printDocumentOf(const nav::RouteArguments &arguments);

// A JSON object as route arguments: texts, numbers and flags as themselves, maps and
// lists as the JSON value they are (a member record stays its JSON map).
nav::RouteArguments routeArgumentsOf(const nlohmann::ordered_json &object);

}  // namespace ferrowin
