#pragma once

namespace ferrowin {

class ScreenRegistry;

// Today's birthdays and wedding anniversaries, a member list in the side menu.
void registerBirthdayModule(ScreenRegistry &registry);

}  // namespace ferrowin
