#include "app/modules/waiting/controllers/app_update_controller.h"

#include "app/settings/build_settings.h"
#include "app/lockedFiles/url_helper.h"

namespace ferrowin {

QUrl AppUpdateController::updateArchiveUrl()
{
    return UrlHelper::webAddress(QUrl(settings::updateArchiveAddress()),
                                 {QStringLiteral("win"), QStringLiteral("ferrowin.zip")});
}

QCoro::Task<> AppUpdateController::openUpdateArchive()
{
    co_await UrlHelper::launchInBrowser(updateArchiveUrl());
}

}  // namespace ferrowin
