#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/birthday/controllers/birthday_controller.h"

namespace ferrowin::birthday {

// The screen's controller is made when its page first asks for it.
using BirthdayBinding = LazyStateBinding<BirthdayController>;

}  // namespace ferrowin::birthday
