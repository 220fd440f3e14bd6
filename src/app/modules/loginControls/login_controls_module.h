#pragma once

namespace ferrowin {

class ScreenRegistry;

// The staff logins and access levels screen, a shell page in the side menu's "Master"
// group.
void registerLoginControlsModule(ScreenRegistry &registry);

}  // namespace ferrowin
