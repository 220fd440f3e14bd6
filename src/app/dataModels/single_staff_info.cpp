/*
 * Binds the signed-in staff record and its access level each to its shared field list.
 */
#include "app/dataModels/single_staff_info.h"

namespace ferrowin::models::single_staff_info {

FERROWIN_RECORD_TABLE(AccessLevel, FERROWIN_ACCESS_CONTROLS_FIELDS)
FERROWIN_RECORD_TABLE(SingleStaffInfo, FERROWIN_STAFF_INFO_FIELDS)

}  // namespace ferrowin::models::single_staff_info
