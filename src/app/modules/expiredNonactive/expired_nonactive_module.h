#pragma once

namespace ferrowin {

class ScreenRegistry;

// The expired and in-active members, a member list in the top menu.
void registerExpiredNonactiveModule(ScreenRegistry &registry);

}  // namespace ferrowin
