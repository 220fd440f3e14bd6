#pragma once

namespace ferrowin {

class ScreenRegistry;

// Today's new subscriptions and the members who owe money, a member list in the top menu.
void registerRenewedPendingModule(ScreenRegistry &registry);

}  // namespace ferrowin
