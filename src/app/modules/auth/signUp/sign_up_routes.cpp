/*
 * Registers the three sign-up screens as sign-in routes. Each pairs its view with its controller
 * through a lazy binding. The screens follow one another: the init controller's request leads to
 * SIGN_UP_OTP, and the code controller's nextRoute leads to SIGN_UP_FORM. Unlike password
 * recovery, no sensitive keys are registered here.
 */
#include "app/modules/auth/signUp/sign_up_routes.h"

#include "app/modules/auth/signUp/bindings/sign_up_bindings.h"
#include "app/modules/auth/signUp/views/sign_up_init_view.h"
#include "app/modules/auth/signUp/views/sign_up_otp_view.h"
#include "app/modules/auth/signUp/views/sign_up_form_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"

namespace ferrowin {

void registerSignUpRoutes(ScreenRegistry &registry)
{
    registry.addSignInRoute({.name = Routes::SIGN_UP_INIT,
                             .page = nav::controllerPage<SignUpInitView, SignUpInitController>(),
                             .binding = std::make_shared<SignUpInitBinding>()});
    registry.addSignInRoute({.name = Routes::SIGN_UP_OTP,
                             .page = nav::controllerPage<SignUpOtpView, SignUpOtpController>(),
                             .binding = std::make_shared<SignUpOtpBinding>()});
    registry.addSignInRoute({.name = Routes::SIGN_UP_FORM,
                             .page = nav::controllerPage<SignUpFormView, SignUpFormController>(),
                             .binding = std::make_shared<SignUpFormBinding>()});
}

}  // namespace ferrowin
