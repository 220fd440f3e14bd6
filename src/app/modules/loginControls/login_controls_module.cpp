/*
 * Registers the login controls screen with the shell, so that its route opens a page built around
 * its controller.
 */
#include "app/modules/loginControls/login_controls_module.h"

#include "app/modules/loginControls/bindings/login_controls_binding.h"
#include "app/modules/loginControls/views/login_controls_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerLoginControlsModule(ScreenRegistry &registry)
{
    // The binding supplies the controller that the page is built on, and the menu entry lists the
    // screen under the "master" group with a lock icon.
    registry.addShellPage(
        {.name = Routes::LOGIN_CONTROLS,
         .page = nav::controllerPage<loginControls::LoginControlsView, loginControls::LoginControlsController>(),
         .binding = std::make_shared<loginControls::LoginControlsBinding>()},
        MenuEntry::inGroup(QStringLiteral("master"), QStringLiteral("loginControls"), QStringLiteral("Login Controls"),
                           theme::icons::lockOutline()));
}

}  // namespace ferrowin
