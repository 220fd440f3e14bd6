/*
 * Registers the renewed/pending member list, with its page, binding and top-menu tab.
 */
#include "app/modules/renewedPending/renewed_pending_module.h"

#include "app/modules/renewedPending/bindings/renewed_pending_binding.h"
#include "app/modules/renewedPending/views/renewed_pending_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerRenewedPendingModule(ScreenRegistry &registry)
{
    using renewedPending::RenewedPendingBinding;
    // The page pairs the view with its controller; the eager binding creates the controller as the
    // route is entered. The menu tab uses the rupee icon.
    registry.addMemberList(
        {.name = Routes::RENEWED_PENDING,
         .page = nav::controllerPage<renewedPending::RenewedPendingView, renewedPending::RenewedPendingController>(),
         .binding = std::make_shared<RenewedPendingBinding>()},
        MenuEntry::topTab(QStringLiteral("renewedPending"), QStringLiteral("Renewed/Pending"),
                          theme::icons::rupeeSign()));
}

}  // namespace ferrowin
