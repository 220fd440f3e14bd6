/*
 * Sets up a two-tab status list of members with a running membership and of memberships ending
 * within seven days, and adds a package filter to the first tab. The options given to
 * StatusListController name the route, the tab titles with their counts, the info type each tab
 * requests and how the expiry cells read. The chosen package lives in GlobalController:
 * choosePackage stores it, filterHelper rebuilds the first tab's title from it and reloads that
 * tab, and tabBody adds it to that tab's request.
 */
#include "app/modules/activeExpiring/controllers/active_expiring_controller.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/values/package_text.h"
#include "app/routes/app_routes.h"
#include "platform/json/json_text.h"

namespace ferrowin::activeExpiring {
namespace {

std::pair<QString, QString> expiringCells(int days)
{
    // Zero days still counts as expiring. For example, 3 gives ("Expiring in", dayCount(3)), 0
    // gives ("Expiring in", dayCount(0)), and -2 gives ("-", dayCount(-2)).
    return {days >= 0 ? QStringLiteral("Expiring in") : QStringLiteral("-"), dayCount(days)};
}

}  // namespace

ActiveExpiringController::ActiveExpiringController(GlobalController &global, QObject *parent)
    : StatusListController({.route = Routes::DASHBOARD + Routes::ACTIVE_EXPIRING,
                            .viewName = QStringLiteral("activeExpiringView"),
                            .viewTitle = QStringLiteral("Active/Expiring"),
                            .titles = {QStringLiteral("[0] Active Members"), QStringLiteral("[0] Expiring in 7 Days")},
                            .infoTypes = {"activeSubs", "expiringSubs"},
                            .tileKinds = {QStringLiteral("Active"), QStringLiteral("Expiring")},
                            .countsInTitles = true,
                            .sheetTitles = {QStringLiteral("Active Members"), QStringLiteral("Expiring in 7 Days")},
                            .expiryCells = expiringCells},
                           global, parent)
{}

void ActiveExpiringController::initPageData()
{
    filterHelper();
    // filterHelper has already reloaded index 0, so only index 1 is reloaded here.
    resetThenFetchNewData(*this, 1);
}

void ActiveExpiringController::filterHelper()
{
    const QString chosen = global().packageFilter.get();
    QString title = QStringLiteral("[0] Active Members @ All");
    // An id that matches no cached package, including "" for all, keeps the "All" title. A match
    // gives a title like "[0] Active @ <name> | <duration>", and the word "Members" is dropped.
    if (const auto *package = packageWithId(global().gymPackages, chosen))
        title = QStringLiteral("[0] Active @ ") + package->packageName() + QStringLiteral(" | ")
                + packageDurationText(*package);
    tab1Title.set(title);
    resetThenFetchNewData(*this, 0);
}

void ActiveExpiringController::choosePackage(const QString &packageId)
{
    global().packageFilter.set(packageId);
    filterHelper();
}

const state::Observable<QList<forms::DropDownField::Item>> &ActiveExpiringController::packageChoices() const
{
    return global().packageMenuItems;
}

const state::Observable<QString> &ActiveExpiringController::chosenPackage() const
{
    return global().packageFilter;
}

nlohmann::ordered_json ActiveExpiringController::tabBody(int tab) const
{
    Json body = StatusListController::tabBody(tab);
    // Only index 0 carries filterPackage, with "" when all packages are chosen; the expiring tab's
    // request never depends on the package.
    if (tab == 0)
        body["filterPackage"] = global().packageFilter.get();
    return body;
}

}  // namespace ferrowin::activeExpiring
