#pragma once

namespace ferrowin {

class ScreenRegistry;

// The three screens of password recovery with a one-time code.
void registerForgetPasswordRoutes(ScreenRegistry &registry);

}  // namespace ferrowin
