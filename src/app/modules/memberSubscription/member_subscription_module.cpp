/*
 * Registers the member-subscription screen with the screen registry as a member page under one
 * route, pairing its view, its controller and a shared binding. It also lists the screen among the
 * member actions as "Subscriptions" with the receipt icon.
 */
#include "app/modules/memberSubscription/member_subscription_module.h"

#include "app/modules/memberSubscription/bindings/member_subscription_binding.h"
#include "app/modules/memberSubscription/views/member_subscription_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerMemberSubscriptionModule(ScreenRegistry &registry)
{
    registry.addMemberPage({.name = Routes::MEMBER_SUBSCRIPTION,
                            .page = nav::controllerPage<memberSubscription::MemberSubscriptionView,
                                                        memberSubscription::MemberSubscriptionController>(),
                            .binding = std::make_shared<memberSubscription::MemberSubscriptionBinding>()},
                           MemberAction{QStringLiteral("Subscriptions"), theme::icons::receipt(), true});
}

}  // namespace ferrowin
