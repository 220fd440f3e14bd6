#pragma once

#include "app/modules/attendance/controllers/attendance_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::attendance {

// The screen's controller is made when its page first asks for it.
using AttendanceBinding = nav::LazyBinding<AttendanceController>;

}  // namespace ferrowin::attendance
