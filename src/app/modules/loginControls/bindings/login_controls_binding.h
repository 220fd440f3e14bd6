#pragma once

#include "app/modules/loginControls/controllers/login_controls_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::loginControls {

// The screen's controller is made when its page first asks for it.
using LoginControlsBinding = nav::LazyBinding<LoginControlsController>;

}  // namespace ferrowin::loginControls
