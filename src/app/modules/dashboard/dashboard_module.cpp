/*
 * Registers the dashboard as a shell route with its page, a binding that makes its controller, and
 * the home page as the child shown when the shell is entered.
 */
#include "app/modules/dashboard/dashboard_module.h"

#include "app/modules/dashboard/bindings/dashboard_binding.h"
#include "app/modules/dashboard/views/dashboard_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"

namespace ferrowin {

void registerDashboardModule(ScreenRegistry &registry)
{
    registry.addShell({.name = Routes::DASHBOARD,
                       .page = dashboard::dashboardPage(),
                       .binding = std::make_shared<dashboard::DashboardBinding>(),
                       .initialChild = Routes::DASHBOARD_HOME_PAGE});
}

}  // namespace ferrowin
