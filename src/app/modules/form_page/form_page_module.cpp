/*
 * Registers the common-area form page, the generic form page that list screens open their records
 * on, both as a shell page and as a member page.
 */
#include "app/modules/form_page/form_page_module.h"

#include "app/modules/form_page/bindings/common_area_binding.h"
#include "app/modules/form_page/views/common_area_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"

namespace ferrowin {

void registerFormPageModule(ScreenRegistry &registry)
{
    const nav::RouteDefinition page = {
        .name = Routes::COMMON_AREA,
        .page = nav::controllerPage<commonArea::CommonAreaView, commonArea::CommonAreaController>(),
        .binding = std::make_shared<commonArea::CommonAreaBinding>()};
    // The one binding made above goes into both calls, so both registrations hold the same binding
    // object.
    registry.addShellPage(page);
    registry.addMemberPage(page);
}

}  // namespace ferrowin
