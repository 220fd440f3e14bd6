/*
 * Registers the exercise plans screen as a shell page. The view is built around a controller that
 * the lazy binding creates on first use, and the menu entry sits in the "master" group under "Plan
 * & Exercise".
 */
#include "app/modules/planExercise/plan_exercise_module.h"

#include "app/modules/planExercise/bindings/plan_exercise_binding.h"
#include "app/modules/planExercise/views/plan_exercise_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerPlanExerciseModule(ScreenRegistry &registry)
{
    // The route, the page and the binding are passed together with the screen's side-menu entry.
    registry.addShellPage(
        {.name = Routes::PLAN_EXERCISE,
         .page = nav::controllerPage<planExercise::PlanExerciseView, planExercise::PlanExerciseController>(),
         .binding = std::make_shared<planExercise::PlanExerciseBinding>()},
        MenuEntry::inGroup(QStringLiteral("master"), QStringLiteral("planExercise"), QStringLiteral("Plan & Exercise"),
                           theme::icons::running()));
}

}  // namespace ferrowin
