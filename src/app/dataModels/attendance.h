#pragma once

#include "app/dataModels/member_info.h"
#include "app/dataModels/record_kit.h"

namespace ferrowin::models::attendance {

// clang-format off
// Birthday before anniversary here; the status-list row has them the other way round.
#define FERROWIN_ATTENDANCE_MEMBER_FIELDS(F)                   \
    F(birthdayWished, "birthdayWished", kind::Boolean)         \
    F(anniversaryWished, "anniversaryWished", kind::Boolean)   \
    FERROWIN_MEMBER_INFO_FIELDS(F)

#define FERROWIN_ATTENDANCE_FIELDS(F)                          \
    F(id, "_id", kind::Text)                                   \
    F(attendanceDate, "attendanceDate", kind::DateTime)        \
    F(memberId, "memberId", kind::Nested<MemberId>)            \
    F(createdAt, "createdAt", kind::DateTime)                  \
    F(status, "status", kind::Integer)                         \
    F(updatedAt, "updatedAt", kind::DateTime)
// clang-format on

// The member as the server embeds it in an attendance mark: the greeting flags and the
// member record's keys.
class MemberId final : public Record {
    FERROWIN_RECORD(MemberId, FERROWIN_ATTENDANCE_MEMBER_FIELDS)
};

// One attendance mark: status 1 present, 0 absent.
class Attendance final : public Record {
    FERROWIN_RECORD(Attendance, FERROWIN_ATTENDANCE_FIELDS)
};

inline constexpr kit::ListConverter<Attendance> attendanceFromJson{};

}  // namespace ferrowin::models::attendance
