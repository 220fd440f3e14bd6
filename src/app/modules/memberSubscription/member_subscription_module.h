#pragma once

namespace ferrowin {

class ScreenRegistry;

// One member's subscriptions and the subscription form, a page under every member list.
void registerMemberSubscriptionModule(ScreenRegistry &registry);

}  // namespace ferrowin
