#pragma once

#include "schema.h"

#include <cstdint>

namespace standin {

class Club;

// Turns a value sent by a form ("5", "499.5", "2024-03-05", "true") into the kind that the field
// is stored as; a value that cannot be read as that kind is refused with the key named.
// `stored` is the value the document holds now (null for a new one); a password field keeps it
// when the form sends it back unchanged or empty.
Json coerce(const Field &field, const Json &value, const Json &stored, Club &club, std::int64_t now);

// The value a field holds when a new document does not give it.
Json defaultValue(const Field &field, std::int64_t now);

}  // namespace standin
