/*
 * Gives the media page the shared member list page. It is wired to the controller's loading flag,
 * and back calls controller.goBack.
 */
#include "app/modules/memberMedia/views/member_media_view.h"

#include "app/modules/memberMedia/controllers/member_media_controller.h"

namespace ferrowin::memberMedia {

MemberMediaView::MemberMediaView(MemberMediaController &controller, QWidget *parent)
    : MemberListPage(
        controller, controller.isPageLoading, [&controller] { controller.goBack(); }, parent)
{
    setObjectName(QStringLiteral("memberMediaView"));
    setAccessibleName(QStringLiteral("Member Media"));
}

}  // namespace ferrowin::memberMedia
