/*
 * Adds the workout and diet-chart sub-pages to the screen registry, each as a member page with its
 * own route, view, controller and binding, plus an action that the member lists offer.
 */
#include "app/modules/memberPlans/member_plans_module.h"

#include "app/modules/memberPlans/bindings/member_plans_binding.h"
#include "app/modules/memberPlans/views/member_plans_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerMemberPlansModule(ScreenRegistry &registry)
{
    // The workout page pairs its view with its controller, and its action shows as "Workout" with
    // the running icon.
    registry.addMemberPage(
        {.name = Routes::MEMBER_WORKOUT,
         .page = nav::controllerPage<memberPlans::MemberWorkoutView, memberPlans::MemberWorkoutController>(),
         .binding = std::make_shared<memberPlans::MemberWorkoutBinding>()},
        MemberAction{QStringLiteral("Workout"), theme::icons::running()});
    registry.addMemberPage(
        {.name = Routes::MEMBER_NUTRITION,
         .page = nav::controllerPage<memberPlans::MemberNutritionView, memberPlans::MemberNutritionController>(),
         .binding = std::make_shared<memberPlans::MemberNutritionBinding>()},
        MemberAction{QStringLiteral("Nutrition"), theme::icons::fitnessCenter()});
}

}  // namespace ferrowin
