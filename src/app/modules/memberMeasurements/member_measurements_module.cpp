#include "app/modules/memberMeasurements/member_measurements_module.h"

#include "app/modules/memberMeasurements/bindings/member_measurements_binding.h"
#include "app/modules/memberMeasurements/views/member_measurements_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"

namespace ferrowin {

void registerMemberMeasurementsModule(ScreenRegistry &registry)
{
    registry.addMemberPage(
        {.name = Routes::MEMBER_MEASUREMENTS,
         .page = nav::controllerPage<memberMeasurements::MemberMeasurementsView,
                                     memberMeasurements::MemberMeasurementsController>(),
         .binding = std::make_shared<memberMeasurements::MemberMeasurementsBinding>()});
}

}  // namespace ferrowin
