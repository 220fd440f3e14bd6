#pragma once

#include "app/dynamicFiles/status_list_view.h"
#include "app/modules/birthday/controllers/birthday_controller.h"

namespace ferrowin::birthday {

// The birthday and anniversary lists; a tap on a tab reloads it.
using BirthdayView = StatusListView;

}  // namespace ferrowin::birthday
