#include "app/modules/memberMeasurements/member_measurements_module.h"

#include "app/modules/memberMeasurements/bindings/member_measurements_binding.h"
#include "app/modules/memberMeasurements/views/member_measurements_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerMemberMeasurementsModule(ScreenRegistry &registry)
{
    registry.addMemberPage({.name = Routes::MEMBER_MEASUREMENTS,
                            .page = nav::controllerPage<memberMeasurements::MemberMeasurementsView,
                                                        memberMeasurements::MemberMeasurementsController>(),
                            .binding = std::make_shared<memberMeasurements::MemberMeasurementsBinding>()},
                           MemberAction{QStringLiteral("Measurements"), theme::icons::tune()});
    // A member's medical history, blood pressure and sugar level are health data: they stay
    // between the club and its server, like passwords.
    registry.addSensitiveKeys({"measureMedical", "measureBloodPressure", "measureSugarLevel"});
}

}  // namespace ferrowin
