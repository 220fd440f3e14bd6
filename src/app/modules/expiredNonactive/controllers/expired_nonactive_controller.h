#pragma once

#include "app/dynamicFiles/status_list_view.h"

namespace ferrowin::expiredNonactive {

// The members whose membership has ended (tab 1) and those marked in-active (tab 2).
// While its route is open it answers ExpiredNonactiveList::to(), through which marking
// a member in-active reloads both lists.
StatusListScreen expiredNonactiveScreen();
using ExpiredNonactiveController = StatusScreenController<ExpiredNonactiveList, expiredNonactiveScreen>;

}  // namespace ferrowin::expiredNonactive
