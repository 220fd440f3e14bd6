/*
 * Registers the home page as a shell page with its view, controller and lazy binding, and puts it
 * in the top tabs as "Home" with the house icon.
 */
#include "app/modules/homePage/home_page_module.h"

#include "app/modules/homePage/bindings/home_page_binding.h"
#include "app/modules/homePage/views/home_page_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerHomePageModule(ScreenRegistry &registry)
{
    registry.addShellPage({.name = Routes::HOME_PAGE,
                           .page = nav::controllerPage<homePage::HomePageView, homePage::HomePageController>(),
                           .binding = std::make_shared<homePage::HomePageBinding>()},
                          MenuEntry::topTab(QStringLiteral("home"), QStringLiteral("Home"), theme::icons::house()));
}

}  // namespace ferrowin
