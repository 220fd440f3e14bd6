#pragma once

#include <QVariant>

#include <nlohmann/json.hpp>

#include <functional>

namespace ferrowin::services {

// What a value of a kind that JSON cannot hold as it is becomes: its JSON, or a throw.
using OtherKindJson = std::function<nlohmann::ordered_json(const QVariant &value)>;

// The JSON of a value as a QVariant holds it: nothing (an invalid or null value) as null, a
// flag, a whole number (unsigned as unsigned), a real number, a text, a calendar date as
// "yyyy-MM-dd", a list or a list of texts as an array and a map as an object (in the map's key
// order), each item the same way. A value of any other kind, at any depth, is otherKind's.
nlohmann::ordered_json jsonOfVariant(const QVariant &value, const OtherKindJson &otherKind);

// An otherKind that writes the value's text (QVariant::toString).
nlohmann::ordered_json variantTextJson(const QVariant &value);

}  // namespace ferrowin::services
