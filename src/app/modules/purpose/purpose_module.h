#pragma once

namespace ferrowin {

class ScreenRegistry;

// The club's preset goals, under "Master" in the side menu.
void registerPurposeModule(ScreenRegistry &registry);

}  // namespace ferrowin
