/*
 * Registers the active and expiring member list: its route opens an ActiveExpiringView around an
 * ActiveExpiringController, made with an eager binding, and the top menu gets a tab with the
 * weight-lifter glyph.
 */
#include "app/modules/activeExpiring/active_expiring_module.h"

#include "app/modules/activeExpiring/bindings/active_expiring_binding.h"
#include "app/modules/activeExpiring/views/active_expiring_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerActiveExpiringModule(ScreenRegistry &registry)
{
    registry.addMemberList(
        {.name = Routes::ACTIVE_EXPIRING,
         .page = nav::controllerPage<activeExpiring::ActiveExpiringView, activeExpiring::ActiveExpiringController>(),
         .binding = std::make_shared<activeExpiring::ActiveExpiringBinding>()},
        MenuEntry::topTab(QStringLiteral("activeExpiring"), QStringLiteral("Active/Expiring"),
                          theme::icons::weightLifter()));
}

}  // namespace ferrowin
