/*
 * Registers the preset goals route as a shell page whose PurposeView is built together with its
 * PurposeController and bound through PurposeBinding. A side-menu entry is added in the "master"
 * group under the key "purpose", labelled "Purpose" with the fitness icon.
 */
#include "app/modules/purpose/purpose_module.h"

#include "app/modules/purpose/bindings/purpose_binding.h"
#include "app/modules/purpose/views/purpose_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerPurposeModule(ScreenRegistry &registry)
{
    registry.addShellPage({.name = Routes::PURPOSE,
                           .page = nav::controllerPage<purpose::PurposeView, purpose::PurposeController>(),
                           .binding = std::make_shared<purpose::PurposeBinding>()},
                          MenuEntry::inGroup(QStringLiteral("master"), QStringLiteral("purpose"),
                                             QStringLiteral("Purpose"), theme::icons::fitnessCenter()));
}

}  // namespace ferrowin
