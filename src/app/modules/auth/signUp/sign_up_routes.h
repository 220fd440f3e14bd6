#pragma once

namespace ferrowin {

class ScreenRegistry;

// The three screens of a new club's sign-up with a one-time code.
void registerSignUpRoutes(ScreenRegistry &registry);

}  // namespace ferrowin
