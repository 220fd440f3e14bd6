#pragma once

namespace ferrowin {

class ScreenRegistry;

// The shell: the frame with the menus that every shell page is shown in.
void registerDashboardModule(ScreenRegistry &registry);

}  // namespace ferrowin
