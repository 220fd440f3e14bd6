#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/bizSettings/controllers/biz_settings_controller.h"

namespace ferrowin::bizSettings {

// The screen's controller is made when its view first asks for it.
class BizSettingsBinding final : public LazyStateBinding<BizSettingsController> {};

}  // namespace ferrowin::bizSettings
