#pragma once

namespace ferrowin {

class ScreenRegistry;

// The splash, the walkthrough and the sign-in screen.
void registerAuthModule(ScreenRegistry &registry);

}  // namespace ferrowin
