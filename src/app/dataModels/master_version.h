#pragma once

#include "app/dataModels/record_kit.h"

namespace ferrowin::models::master_version {

// clang-format off
#define FERROWIN_MASTER_VERSION_FIELDS(F)                 \
    F(id, "_id", kind::Text)                              \
    F(softVersion, "softVersion", kind::Text)             \
    F(softBuild, "softBuild", kind::Text)                 \
    F(softName, "softName", kind::Text)                   \
    F(softMessage, "softMessage", kind::Text)             \
    F(userVersion, "userVersion", kind::Text)             \
    F(otherVersion, "otherVersion", kind::Text)           \
    F(status, "status", kind::Integer)                    \
    F(createdAt, "createdAt", kind::DateTime)             \
    F(updatedAt, "updatedAt", kind::DateTime)             \
    F(forceUpdate, "forceUpdate", kind::Boolean)          \
    F(specialMessage, "specialMessage", kind::Text)
// clang-format on

// The server's record of the current client release. It is only ever read, so it has no
// written form.
class MasterVersion final : public kit::TableBacked {
    FERROWIN_RECORD_NAMED(MasterVersion, FERROWIN_MASTER_VERSION_FIELDS, fromMap)
};

inline constexpr kit::ObjectConverter<MasterVersion> masterVersionFromMap{};

}  // namespace ferrowin::models::master_version
