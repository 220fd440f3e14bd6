#pragma once

#include "app/dynamicFiles/status_list_view.h"
#include "app/modules/expiredNonactive/controllers/expired_nonactive_controller.h"

namespace ferrowin::expiredNonactive {

// The expired and in-active lists with the "Options" menu.
using ExpiredNonactiveView = StatusListView;

}  // namespace ferrowin::expiredNonactive
