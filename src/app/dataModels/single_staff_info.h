#pragma once

#include "app/dataModels/access_controls.h"
#include "app/dataModels/record_kit.h"
#include "app/dataModels/staff_info.h"

namespace ferrowin::models::single_staff_info {

// The signed-in staff member's level decides which pages and record actions are offered.
class AccessLevel final : public Record {
    FERROWIN_RECORD(AccessLevel, FERROWIN_ACCESS_CONTROLS_FIELDS)
};

// The signed-in staff member, read as one object.
class SingleStaffInfo final : public Record {
    FERROWIN_RECORD(SingleStaffInfo, FERROWIN_STAFF_INFO_FIELDS)
};

inline constexpr kit::ObjectConverter<SingleStaffInfo> singleStaffInfoFromJson{};

}  // namespace ferrowin::models::single_staff_info
