#include "app/dynamicFiles/dynamic_utils.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/app_navigation.h"
#include "app/lockedFiles/auth_helper.h"
#include "app/lockedFiles/banners.h"
#include "app/lockedFiles/common_utils.h"

namespace ferrowin {

void setupDefaultStyleStorage()
{
    StorageHelper::writeIfNull(QStringLiteral("selectedTheme"), 0);
    StorageHelper::writeIfNull(QStringLiteral("isDarkMode"), false);
    StorageHelper::writeIfNull(QStringLiteral("isSecondLanguage"), false);
    StorageHelper::writeIfNull(QStringLiteral("showDesktopSideBar"), true);
    StorageHelper::writeIfNull(QStringLiteral("isFirstLaunch"), false);
}

void localLogoutAction(const QString &reason)
{
    GlobalController *global = GlobalController::find();
    if (global && global->isLoggedOut)
        return;
    StorageHelper::erase(kSignInStore);
    if (global)
        global->buttonState.set(ButtonState::Idle);
    replaceRoute(QStringLiteral("/network-issue"));
    if (global)
        global->syncDate.set(QString());
    myMaterialBanner(reason, BannerType::Error);
    if (global)
        global->isLoggedOut = true;
}

}  // namespace ferrowin
