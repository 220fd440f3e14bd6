#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/activeExpiring/controllers/active_expiring_controller.h"

namespace ferrowin::activeExpiring {

// Made as the route is entered: both lists start loading with the page.
using ActiveExpiringBinding = EagerStateBinding<ActiveExpiringController>;

}  // namespace ferrowin::activeExpiring
