/*
 * Binds the staff login record and its access level each to its shared field list.
 */
#include "app/dataModels/staff_info.h"

namespace ferrowin::models::staff_info {

FERROWIN_RECORD_TABLE(AccessLevel, FERROWIN_ACCESS_CONTROLS_FIELDS)
FERROWIN_RECORD_TABLE(StaffInfo, FERROWIN_STAFF_INFO_FIELDS)

}  // namespace ferrowin::models::staff_info
