/*
 * Adds the three password-recovery steps (init, OTP and form) as sign-in routes, each pairing its
 * view with its controller through a binding of its own.
 */
#include "app/modules/forgetPassword/forget_password_module.h"

#include "app/modules/forgetPassword/bindings/forget_password_bindings.h"
#include "app/modules/forgetPassword/views/forget_init_view.h"
#include "app/modules/forgetPassword/views/forget_otp_view.h"
#include "app/modules/forgetPassword/views/forget_form_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"

namespace ferrowin {

void registerForgetPasswordModule(ScreenRegistry &registry)
{
    // Each step gets a separate binding instance, and no menu entry is passed for any of the
    // three, so they appear in no menu.
    registry.addSignInRoute({.name = Routes::FORGET_INIT,
                             .page = nav::controllerPage<ForgetInitView, ForgetInitController>(),
                             .binding = std::make_shared<ForgetInitBinding>()});
    registry.addSignInRoute({.name = Routes::FORGET_OTP,
                             .page = nav::controllerPage<ForgetOtpView, ForgetOtpController>(),
                             .binding = std::make_shared<ForgetOtpBinding>()});
    registry.addSignInRoute({.name = Routes::FORGET_FORM,
                             .page = nav::controllerPage<ForgetFormView, ForgetFormController>(),
                             .binding = std::make_shared<ForgetFormBinding>()});
}

}  // namespace ferrowin
