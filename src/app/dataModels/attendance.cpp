/*
 * Expands the record-table macro for MemberId and Attendance, each from its header's field list.
 */
#include "app/dataModels/attendance.h"

namespace ferrowin::models::attendance {

FERROWIN_RECORD_TABLE(MemberId, FERROWIN_ATTENDANCE_MEMBER_FIELDS)
FERROWIN_RECORD_TABLE(Attendance, FERROWIN_ATTENDANCE_FIELDS)

}  // namespace ferrowin::models::attendance
