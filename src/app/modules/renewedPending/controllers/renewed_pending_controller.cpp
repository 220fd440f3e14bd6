/*
 * Describes the renewed/pending screen as a data record that the generic status-list controller
 * and view consume.
 */
#include "app/modules/renewedPending/controllers/renewed_pending_controller.h"

#include "app/routes/app_routes.h"

namespace ferrowin::renewedPending {

StatusListScreen renewedPendingScreen()
{
    // The titles, info types and tile kinds are parallel lists: entry 0 describes the
    // new-subscriptions tab and entry 1 the pending-payments tab.
    return {.route = Routes::DASHBOARD + Routes::RENEWED_PENDING,
            .viewName = QStringLiteral("renewedPendingView"),
            .viewTitle = QStringLiteral("Renewed/Pending"),
            .titles = {QStringLiteral("New Subscriptions"), QStringLiteral("Pending Payments")},
            .infoTypes = {"todaySubs", "pendingBalance"},
            .tileKinds = {QStringLiteral("New-Subscription"), QStringLiteral("clearDues")},
            .reloadedTabs = {0},
            .reloadOnTap = true};
}

}  // namespace ferrowin::renewedPending
