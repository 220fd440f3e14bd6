#pragma once

#include "schema.h"

#include <cstdint>

namespace standin {

class Club;

// A new document in the documented key order: the form's values coerced into their kinds, every
// other key at its default, and the fields that only the server fills ("_id", stamps, numbers).
Json buildDocument(const CollectionSchema &schema, const Json &data, Club &club, std::int64_t now);

// Sets the keys that the form sends (unknown keys and server fields are ignored) and the stamp.
void applyUpdate(const CollectionSchema &schema, Json &document, const Json &data, Club &club, std::int64_t now);

}  // namespace standin
