#pragma once

#include "app/dynamicFiles/status_list_view.h"

namespace ferrowin::renewedPending {

// The members who took a subscription today (tab 1) and those with a balance due
// (tab 2, loaded when it is first tapped).
struct RenewedPendingScreen {
    static StatusListScreen screen();
};
using RenewedPendingController = StatusScreenController<MemberListController, RenewedPendingScreen>;

}  // namespace ferrowin::renewedPending
