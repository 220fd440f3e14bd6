#include "app/modules/memberPlans/views/member_plans_view.h"

#include "app/modules/memberPlans/controllers/member_plans_controller.h"

namespace ferrowin::memberPlans {

MemberPlansView::MemberPlansView(MemberPlansController &controller, QWidget *parent)
    : MemberListPage(controller, controller.isPageLoading, [&controller] { controller.goBack(); }, parent)
{
    const bool workout = controller.kind.workout;
    setObjectName(workout ? QStringLiteral("memberWorkoutView") : QStringLiteral("memberNutritionView"));
    setAccessibleName(workout ? QStringLiteral("Member Workout") : QStringLiteral("Member Nutrition"));
}

}  // namespace ferrowin::memberPlans
