#pragma once

namespace ferrowin {

class ScreenRegistry;

// The home page with the day's figures, the member counts and the visit chart: the
// shell's first page and its first top tab.
void registerHomePageModule(ScreenRegistry &registry);

}  // namespace ferrowin
