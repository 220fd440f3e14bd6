/*
 * Small helpers around stored and shared state. One writes the preference defaults, one copies a
 * filter drawer's date range into the GlobalController, and one coroutine updates a member's
 * not-interested flag on the server.
 */
#include "app/dynamicFiles/dynamic_utils.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/stores/storage_helper.h"
#include "platform/json/json_text.h"
#include "platform/state/registry.h"

namespace ferrowin {

void setupDefaultStyleStorage()
{
    // writeIfNull keeps any value already stored, so the user's choices survive each start; only
    // missing keys get these values.
    StorageHelper::writeIfNull(QStringLiteral("selectedTheme"), 0);
    StorageHelper::writeIfNull(QStringLiteral("isDarkMode"), false);
    StorageHelper::writeIfNull(QStringLiteral("isSecondLanguage"), false);
    StorageHelper::writeIfNull(QStringLiteral("showDesktopSideBar"), true);
    StorageHelper::writeIfNull(QStringLiteral("isFirstLaunch"), false);
}

bool takeFilterDateRange(GlobalController &global, QDate first, QDate last)
{
    if (!first.isValid() || !last.isValid())
        return false;
    // The first two entries of the result become fromDate and toDate.
    const QStringList range = dateFromRangePicker(first, last);
    global.fromDate.set(range[0]);
    global.toDate.set(range[1]);
    return true;
}

QCoro::Task<> markNotInterested(QString memberId, bool useStatus)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["useModel"] = "MemberInfo";
    body["useMessage"] = "Member Info";
    body["useData"] = {{"isNotInterested", useStatus}};
    body["useUpdateWhere"] = memberId;
    body["skipMiddleWare"] = true;
    const auto reply = co_await tryJsonApi(QStringLiteral("common/updateOne"), HttpVerb::Put, std::move(body));
    // A failed request ends here, and so does a marking as interested again. Only a successful
    // marking as not interested reloads the list.
    if (!reply || !useStatus)
        co_return;
    try {
        ExpiredNonactiveList::to().initPageData();
    } catch (const state::MissingDependency &) {
        // Its screen is not open, so there is nothing on screen to reload.
    }
}

}  // namespace ferrowin
