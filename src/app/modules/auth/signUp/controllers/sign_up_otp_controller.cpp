/*
 * Runs the sign-up code screen. On ready, it shows a WhatsApp banner and resets the button. It
 * names the registration form as the next route, or replaces itself with sign-in when there is no
 * staffId.
 */
#include "app/modules/auth/signUp/controllers/sign_up_otp_controller.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/forms/button_state.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/routes/app_routes.h"
#include "platform/state/registry.h"

namespace ferrowin {

void SignUpOtpController::onReady()
{
    if (state::Registry::instance().get<GlobalController>().staffId.isEmpty()) {
        replaceRoute(Routes::LOGIN);
        return;
    }
    // The banner and the button reset are reached only when a staffId is present.
    myMaterialBanner(QStringLiteral("OTP Send on WhatsApp"), BannerType::Success);
    prepareButtonState(ButtonState::Idle);
}

QString SignUpOtpController::nextRoute() const
{
    return Routes::SIGN_UP_FORM;
}

}  // namespace ferrowin
