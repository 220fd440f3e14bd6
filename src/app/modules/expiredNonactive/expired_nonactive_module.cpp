/*
 * Registers the expired and in-active member lists under their route, pairing the shared
 * status-list view with its controller and an eager binding, and adds a top-tab menu entry for
 * them.
 */
#include "app/modules/expiredNonactive/expired_nonactive_module.h"

#include "app/modules/expiredNonactive/bindings/expired_nonactive_binding.h"
#include "app/modules/expiredNonactive/views/expired_nonactive_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerExpiredNonactiveModule(ScreenRegistry &registry)
{
    using namespace expiredNonactive;
    // The binding object is made here at registration time; the controller it makes follows the
    // binding's own timing.
    registry.addMemberList({.name = Routes::EXPIRED_NONACTIVE,
                            .page = nav::controllerPage<ExpiredNonactiveView, ExpiredNonactiveController>(),
                            .binding = std::make_shared<ExpiredNonactiveBinding>()},
                           MenuEntry::topTab(QStringLiteral("expiredNonactive"), QStringLiteral("Expired/Non-Active"),
                                             theme::icons::userTimes()));
}

}  // namespace ferrowin
