/*
 * Registers the three password-recovery screens as sign-in routes. Each pairs its view with its
 * controller through a lazy binding. The screens follow one another: the init controller's request
 * leads to FORGET_OTP, and the code controller's nextRoute leads to FORGET_FORM. The two password
 * field names of the recovery form are also registered as sensitive keys.
 */
#include "app/modules/auth/forgetPassword/forget_password_routes.h"

#include "app/modules/auth/forgetPassword/bindings/forget_password_bindings.h"
#include "app/modules/auth/forgetPassword/views/forget_init_view.h"
#include "app/modules/auth/forgetPassword/views/forget_otp_view.h"
#include "app/modules/auth/forgetPassword/views/forget_form_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"

namespace ferrowin {

void registerForgetPasswordRoutes(ScreenRegistry &registry)
{
    registry.addSignInRoute({.name = Routes::FORGET_INIT,
                             .page = nav::controllerPage<ForgetInitView, ForgetInitController>(),
                             .binding = std::make_shared<ForgetInitBinding>()});
    registry.addSignInRoute({.name = Routes::FORGET_OTP,
                             .page = nav::controllerPage<ForgetOtpView, ForgetOtpController>(),
                             .binding = std::make_shared<ForgetOtpBinding>()});
    registry.addSignInRoute({.name = Routes::FORGET_FORM,
                             .page = nav::controllerPage<ForgetFormView, ForgetFormController>(),
                             .binding = std::make_shared<ForgetFormBinding>()});
    // The new password the recovery form sends.
    registry.addSensitiveKeys({"resetPasswordNew", "resetPasswordConfirm"});
}

}  // namespace ferrowin
