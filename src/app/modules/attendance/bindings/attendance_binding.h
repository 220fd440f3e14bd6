#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/attendance/controllers/attendance_controller.h"

namespace ferrowin::attendance {

// The screen's controller is made when its page first asks for it.
using AttendanceBinding = LazyStateBinding<AttendanceController>;

}  // namespace ferrowin::attendance
