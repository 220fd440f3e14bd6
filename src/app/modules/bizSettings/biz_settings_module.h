#pragma once

namespace ferrowin {

class ScreenRegistry;

// The business settings: the screen of the side menu's "Master" group and its forms.
void registerBizSettingsModule(ScreenRegistry &registry);

}  // namespace ferrowin
