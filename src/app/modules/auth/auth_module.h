#pragma once

namespace ferrowin {

class ScreenRegistry;

// The splash, the walkthrough, the sign-in screen, and the account screens that share its
// frame and one-time-code pieces: a new club's sign-up and password recovery.
void registerAuthModule(ScreenRegistry &registry);

}  // namespace ferrowin
