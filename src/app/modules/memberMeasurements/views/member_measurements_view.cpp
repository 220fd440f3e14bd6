/*
 * Gives the measurements page the shared member list page. It is wired to the controller's loading
 * flag, and back calls controller.goBack. Only the names are set here.
 */
#include "app/modules/memberMeasurements/views/member_measurements_view.h"

#include "app/modules/memberMeasurements/controllers/member_measurements_controller.h"

namespace ferrowin::memberMeasurements {

MemberMeasurementsView::MemberMeasurementsView(MemberMeasurementsController &controller, QWidget *parent)
    : MemberListPage(
        controller, controller.isPageLoading, [&controller] { controller.goBack(); }, parent)
{
    setObjectName(QStringLiteral("memberMeasurementsView"));
    setAccessibleName(QStringLiteral("Member Measurements"));
}

}  // namespace ferrowin::memberMeasurements
