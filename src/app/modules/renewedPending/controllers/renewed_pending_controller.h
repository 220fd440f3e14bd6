#pragma once

#include "app/dynamicFiles/status_list_view.h"

namespace ferrowin::renewedPending {

// The members who took a subscription today (tab 1) and those with a balance due
// (tab 2, loaded when it is first tapped).
StatusListScreen renewedPendingScreen();
using RenewedPendingController = StatusScreenController<MemberListController, renewedPendingScreen>;

}  // namespace ferrowin::renewedPending
