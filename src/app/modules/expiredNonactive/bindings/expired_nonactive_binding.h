#pragma once

#include "app/modules/expiredNonactive/controllers/expired_nonactive_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::expiredNonactive {

// Made as the route is entered, so that marking a member in-active finds it while the
// route is open.
using ExpiredNonactiveBinding = nav::EagerBinding<ExpiredNonactiveController>;

}  // namespace ferrowin::expiredNonactive
