/*
 * Sets up both plan pages on the shared member list page, which takes the controller's loading
 * flag and a back action. Each subclass only fixes its object and accessible names.
 */
#include "app/modules/memberPlans/views/member_plans_view.h"

#include "app/modules/memberPlans/controllers/member_plans_controller.h"

namespace ferrowin::memberPlans {

MemberPlansView::MemberPlansView(MemberPlansController &controller, const QString &objectName,
                                 const QString &accessibleName, QWidget *parent)
    : MemberListPage(
        controller, controller.isPageLoading, [&controller] { controller.goBack(); }, parent)
{
    setObjectName(objectName);
    setAccessibleName(accessibleName);
}

MemberWorkoutView::MemberWorkoutView(MemberWorkoutController &controller, QWidget *parent)
    : MemberPlansView(controller, QStringLiteral("memberWorkoutView"), QStringLiteral("Member Workout"), parent)
{}

MemberNutritionView::MemberNutritionView(MemberNutritionController &controller, QWidget *parent)
    : MemberPlansView(controller, QStringLiteral("memberNutritionView"), QStringLiteral("Member Nutrition"), parent)
{}

}  // namespace ferrowin::memberPlans
