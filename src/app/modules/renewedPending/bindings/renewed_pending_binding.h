#pragma once

#include "app/modules/renewedPending/controllers/renewed_pending_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::renewedPending {

// Made as the route is entered: the first list starts loading with the page.
using RenewedPendingBinding = nav::EagerBinding<RenewedPendingController>;

}  // namespace ferrowin::renewedPending
