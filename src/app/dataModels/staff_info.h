/*
 * Declares the staff login record from one field list, where each F entry names a member, its JSON
 * key and its kind. The same list is expanded in the class here and in the source file's table,
 * and single_staff_info reuses it for the signed-in record.
 */
#pragma once

#include "app/dataModels/access_controls.h"
#include "app/dataModels/record_kit.h"

namespace ferrowin::models::staff_info {

// clang-format off
// A staff login; the signed-in staff record has the same keys, each with its own
// AccessLevel class.
#define FERROWIN_STAFF_INFO_FIELDS(F)                                 \
    F(id, "_id", kind::Text)                                          \
    F(staffName, "staffName", kind::Text)                             \
    F(staffContact, "staffContact", kind::Text)                       \
    F(staffPassword, "staffPassword", kind::Secret<kind::Text>)       \
    F(profileImage, "profileImage", kind::Text)                       \
    F(accessLevel, "accessLevel", kind::Nested<AccessLevel>)          \
    F(otp, "otp", kind::Secret<kind::Any>)                            \
    F(status, "status", kind::Integer)                                \
    F(createdAt, "createdAt", kind::DateTime)                         \
    F(updatedAt, "updatedAt", kind::DateTime)
// clang-format on

class AccessLevel final : public Record {
    // AccessLevel in the field list is unqualified, so each namespace that expands the list needs
    // its own AccessLevel class, as here.
    FERROWIN_RECORD(AccessLevel, FERROWIN_ACCESS_CONTROLS_FIELDS)
};

class StaffInfo final : public Record {
    FERROWIN_RECORD(StaffInfo, FERROWIN_STAFF_INFO_FIELDS)
};

inline constexpr kit::ListConverter<StaffInfo> staffInfoFromJson{};

}  // namespace ferrowin::models::staff_info
