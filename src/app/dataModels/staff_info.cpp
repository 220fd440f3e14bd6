#include "app/dataModels/staff_info.h"

namespace ferrowin::models::staff_info {

FERROWIN_RECORD_TABLE(AccessLevel, FERROWIN_ACCESS_CONTROLS_FIELDS)
FERROWIN_RECORD_TABLE(StaffInfo, FERROWIN_STAFF_INFO_FIELDS)

QList<StaffInfo> staffInfoFromJson(std::string_view json)
{
    return kit::listFromJson<StaffInfo>(json);
}

QList<StaffInfo> staffInfoFromJson(simdjson::dom::element docs)
{
    return kit::readList<StaffInfo>(docs);
}

}  // namespace ferrowin::models::staff_info
