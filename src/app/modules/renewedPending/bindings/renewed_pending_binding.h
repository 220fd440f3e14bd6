#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/renewedPending/controllers/renewed_pending_controller.h"

namespace ferrowin::renewedPending {

// Made as the route is entered: the first list starts loading with the page.
using RenewedPendingBinding = EagerStateBinding<RenewedPendingController>;

}  // namespace ferrowin::renewedPending
