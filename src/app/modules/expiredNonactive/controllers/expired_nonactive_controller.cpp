#include "app/modules/expiredNonactive/controllers/expired_nonactive_controller.h"

#include "app/routes/app_routes.h"

namespace ferrowin::expiredNonactive {
namespace {

// A subscription whose last day is today or later is still running: it is told as
// expiring, never as expired a negative number of days ago.
std::pair<QString, QString> expiredCells(int days)
{
    if (days >= 0)
        return {QStringLiteral("Expiring in"), dayCount(days)};
    return {QStringLiteral("Expired "), dayCount(-days) + QStringLiteral(" ago")};
}

}  // namespace

StatusListScreen expiredNonactiveScreen()
{
    return {.route = Routes::DASHBOARD + Routes::EXPIRED_NONACTIVE,
            .viewName = QStringLiteral("expiredNonactiveView"),
            .viewTitle = QStringLiteral("Expired/Non-Active"),
            .titles = {QStringLiteral("[0] Expired Members"), QStringLiteral("[0] In-Active Members")},
            .infoTypes = {"expiredSubs", "nonActiveSubs"},
            .tileKinds = {QStringLiteral("Expired"), QStringLiteral("In-Active")},
            .reloadedTabs = {0, 1},
            .countsInTitles = true,
            .sheetTitles = {QStringLiteral("Expired Members"), QStringLiteral("In-Active Members")},
            .expiryCells = expiredCells};
}

}  // namespace ferrowin::expiredNonactive
