#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/loginControls/controllers/login_controls_controller.h"

namespace ferrowin::loginControls {

// The screen's controller is made when its page first asks for it.
using LoginControlsBinding = LazyStateBinding<LoginControlsController>;

}  // namespace ferrowin::loginControls
