#pragma once

namespace ferrowin {

class ScreenRegistry;

// The generic form page, in the shell and under each member list.
void registerCommonAreaModule(ScreenRegistry &registry);

}  // namespace ferrowin
