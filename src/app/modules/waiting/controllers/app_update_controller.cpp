/*
 * Reads the server and installed versions from the shared global state and opens the update
 * archive in the external browser.
 */
#include "app/modules/waiting/controllers/app_update_controller.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/settings/build_settings.h"
#include "app/lockedFiles/export/url_helper.h"

namespace ferrowin {

AppUpdateController::AppUpdateController(GlobalController &global, QObject *parent)
    : state::Controller(parent), HandedState(global)
{}

QString AppUpdateController::serverVersion() const
{
    // An empty string while `softwareVersionData` is still null.
    return global().softwareVersionData ? global().softwareVersionData->softVersion() : QString();
}

QString AppUpdateController::installedVersion() const
{
    // An empty string while `packageInfo` is unset.
    return global().packageInfo.value_or(QString());
}

QUrl AppUpdateController::updateArchiveUrl()
{
    // Joins the configured update address with the segments `win` and `ferrowin.zip`.
    return UrlHelper::webAddress(QUrl(settings::updateArchiveAddress()),
                                 {QStringLiteral("win"), QStringLiteral("ferrowin.zip")});
}

QCoro::Task<> AppUpdateController::openUpdateArchive()
{
    co_await UrlHelper::launchInBrowser(updateArchiveUrl());
}

}  // namespace ferrowin
