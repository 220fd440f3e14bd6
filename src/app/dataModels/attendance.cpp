#include "app/dataModels/attendance.h"

namespace ferrowin::models::attendance {

FERROWIN_RECORD_TABLE(MemberId, FERROWIN_ATTENDANCE_MEMBER_FIELDS)
FERROWIN_RECORD_TABLE(Attendance, FERROWIN_ATTENDANCE_FIELDS)

QList<Attendance> attendanceFromJson(std::string_view json)
{
    return kit::listFromJson<Attendance>(json);
}

QList<Attendance> attendanceFromJson(simdjson::dom::element docs)
{
    return kit::readList<Attendance>(docs);
}

}  // namespace ferrowin::models::attendance
