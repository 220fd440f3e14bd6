#pragma once

namespace ferrowin {

class ScreenRegistry;

// The active and expiring memberships, a member list in the top menu.
void registerActiveExpiringModule(ScreenRegistry &registry);

}  // namespace ferrowin
