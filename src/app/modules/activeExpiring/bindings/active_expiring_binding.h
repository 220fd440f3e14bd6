#pragma once

#include "app/modules/activeExpiring/controllers/active_expiring_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::activeExpiring {

// Made as the route is entered: both lists start loading with the page.
using ActiveExpiringBinding = nav::EagerBinding<ActiveExpiringController>;

}  // namespace ferrowin::activeExpiring
