/*
 * Registers the authentication screens with the registry: the splash as an open route, then the
 * walkthrough and the sign-in screen as sign-in routes, each a view paired with its controller and
 * its binding.
 */
#include "app/modules/auth/auth_module.h"

#include "app/modules/auth/bindings/login_binding.h"
#include "app/modules/auth/bindings/splash_binding.h"
#include "app/modules/auth/bindings/walkthrough_binding.h"
#include "app/modules/auth/forgetPassword/forget_password_routes.h"
#include "app/modules/auth/signUp/sign_up_routes.h"
#include "app/modules/auth/views/login_view.h"
#include "app/modules/auth/views/splash_view.h"
#include "app/modules/auth/views/walkthrough_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"

namespace ferrowin {

void registerAuthModule(ScreenRegistry &registry)
{
    registry.addOpenRoute({.name = Routes::SPLASH,
                           .page = nav::controllerPage<SplashView, SplashController>(),
                           .binding = std::make_shared<SplashBinding>()});
    registry.addSignInRoute({.name = Routes::WALKTHROUGH,
                             .page = nav::controllerPage<WalkthroughView, WalkthroughController>(),
                             .binding = std::make_shared<WalkthroughBinding>()});
    registry.addSignInRoute({.name = Routes::LOGIN,
                             .page = nav::controllerPage<LoginView, LoginController>(),
                             .binding = std::make_shared<LoginBinding>()});
    // The sign-up and password-recovery routes are added by their own registration functions after
    // the sign-in screen.
    registerSignUpRoutes(registry);
    registerForgetPasswordRoutes(registry);
}

}  // namespace ferrowin
