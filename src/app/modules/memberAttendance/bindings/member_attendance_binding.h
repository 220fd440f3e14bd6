#pragma once

#include "app/modules/memberAttendance/controllers/member_attendance_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::memberAttendance {

// The page's controller is made when the page first asks for it and lives as long as
// the route.
using MemberAttendanceBinding = nav::LazyBinding<MemberAttendanceController>;

}  // namespace ferrowin::memberAttendance
