/*
 * Builds the member-subscriptions page on the shared member list page. It hands that page the
 * controller, its loading flag, a back action that calls goBack, the page key and the scaffold
 * key.
 */
#include "app/modules/memberSubscription/views/member_subscription_view.h"

#include "app/modules/memberSubscription/controllers/member_subscription_controller.h"

namespace ferrowin::memberSubscription {

MemberSubscriptionView::MemberSubscriptionView(MemberSubscriptionController &controller, QWidget *parent)
    : MemberListPage(controller, controller.isPageLoading, [&controller] { controller.goBack(); }, parent,
                     {QStringLiteral("memberSubscription"), &controller.scaffoldKey, true})
{
    setObjectName(QStringLiteral("memberSubscriptionView"));
    setAccessibleName(QStringLiteral("Member Subscription"));
}

}  // namespace ferrowin::memberSubscription
