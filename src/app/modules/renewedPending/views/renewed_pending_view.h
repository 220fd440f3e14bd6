#pragma once

#include "app/dynamicFiles/status_list_view.h"
#include "app/modules/renewedPending/controllers/renewed_pending_controller.h"

namespace ferrowin::renewedPending {

// The new-subscription and pending-payment lists; a tap on a tab reloads it.
using RenewedPendingView = StatusListView;

}  // namespace ferrowin::renewedPending
