#pragma once

#include "app/dataModels/record_kit.h"

namespace ferrowin::models::access_controls {

// clang-format off
// An access level; the level embedded in a staff login has the same keys. The two maps
// are held as the server sends them: their members are checked where rights are read.
#define FERROWIN_ACCESS_CONTROLS_FIELDS(F)                    \
    F(id, "_id", kind::Text)                                  \
    F(accessName, "accessName", kind::Text)                   \
    F(pageControls, "pageControls", kind::Map)                \
    F(activityControls, "activityControls", kind::Map)        \
    F(status, "status", kind::Integer)                        \
    F(createdAt, "createdAt", kind::DateTime)                 \
    F(updatedAt, "updatedAt", kind::DateTime)
// clang-format on

class AccessControls final : public Record {
    FERROWIN_RECORD(AccessControls, FERROWIN_ACCESS_CONTROLS_FIELDS)
};

inline constexpr kit::ListConverter<AccessControls> accessControlsFromJson{};

}  // namespace ferrowin::models::access_controls
