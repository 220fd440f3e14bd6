/*
 * Adds the three waiting pages to the registry as open routes, so the route table gives them no
 * guard and they open whether signed in or not.
 */
#include "app/modules/waiting/waiting_module.h"

#include "app/modules/waiting/bindings/waiting_bindings.h"
#include "app/modules/waiting/views/app_update_view.h"
#include "app/modules/waiting/views/network_issue_view.h"
#include "app/modules/waiting/views/not_found_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"

namespace ferrowin {

void registerWaitingModule(ScreenRegistry &registry)
{
    // The not-found page needs no controller. The other two are built with their controller, and
    // their binding is held shared.
    registry.addOpenRoute({.name = Routes::NOT_FOUND, .page = nav::plainPage<NotFoundView>()});
    registry.addOpenRoute({.name = Routes::NETWORK_ISSUE,
                           .page = nav::controllerPage<NetworkIssueView, NetworkIssueController>(),
                           .binding = std::make_shared<NetworkIssueBinding>()});
    registry.addOpenRoute({.name = Routes::APP_UPDATE,
                           .page = nav::controllerPage<AppUpdateView, AppUpdateController>(),
                           .binding = std::make_shared<AppUpdateBinding>()});
}

}  // namespace ferrowin
