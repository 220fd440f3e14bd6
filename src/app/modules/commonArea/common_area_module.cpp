/*
 * Registers the generic form page under Routes::COMMON_AREA as both a shell page and a member
 * page, pairing its view with its controller and a lazy controller binding.
 */
#include "app/modules/commonArea/common_area_module.h"

#include "app/modules/commonArea/bindings/common_area_binding.h"
#include "app/modules/commonArea/views/common_area_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"

namespace ferrowin {

void registerCommonAreaModule(ScreenRegistry &registry)
{
    const nav::RouteDefinition page = {
        .name = Routes::COMMON_AREA,
        .page = nav::controllerPage<commonArea::CommonAreaView, commonArea::CommonAreaController>(),
        .binding = std::make_shared<commonArea::CommonAreaBinding>()};
    // Both registrations get copies of one definition, so they share the same binding object.
    registry.addShellPage(page);
    registry.addMemberPage(page);
}

}  // namespace ferrowin
