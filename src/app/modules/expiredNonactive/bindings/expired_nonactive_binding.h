#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/expiredNonactive/controllers/expired_nonactive_controller.h"

namespace ferrowin::expiredNonactive {

// Made as the route is entered, so that marking a member in-active finds it while the
// route is open.
using ExpiredNonactiveBinding = EagerStateBinding<ExpiredNonactiveController>;

}  // namespace ferrowin::expiredNonactive
