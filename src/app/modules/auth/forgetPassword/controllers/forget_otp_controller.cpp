#include "app/modules/auth/forgetPassword/controllers/forget_otp_controller.h"

#include "app/lockedFiles/forms/button_state.h"
#include "app/routes/app_routes.h"

namespace ferrowin {

// The reset request left the button at "success".
void ForgetOtpController::onReady()
{
    prepareButtonState(ButtonState::Idle);
}

QString ForgetOtpController::nextRoute() const
{
    return Routes::FORGET_FORM;
}

}  // namespace ferrowin
