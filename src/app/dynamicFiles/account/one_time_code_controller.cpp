/*
 * Keeps the route's arguments from initialisation. On a code of exactly kCodeLength characters, it
 * replaces the route with nextRoute, passing those arguments with "otp" added.
 */
#include "app/dynamicFiles/account/one_time_code_controller.h"

#include "app/lockedFiles/navigation/app_navigation.h"

namespace ferrowin {

void OneTimeCodeController::onInit()
{
    routeArguments = arguments();
}

void OneTimeCodeController::saveFormData()
{
    const QString code = enteredCode.get();
    if (code.size() != kCodeLength)
        return;
    QVariantMap next = routeArguments;
    next.insert(QStringLiteral("otp"), code);
    replaceRoute(nextRoute(), next);
}

}  // namespace ferrowin
