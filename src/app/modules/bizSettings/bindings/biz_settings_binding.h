#pragma once

#include "app/modules/bizSettings/controllers/biz_settings_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::bizSettings {

// The screen's controller is made when its view first asks for it.
class BizSettingsBinding final : public nav::LazyBinding<BizSettingsController> {};

}  // namespace ferrowin::bizSettings
