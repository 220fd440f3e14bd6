#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/purpose/controllers/purpose_controller.h"

namespace ferrowin::purpose {

// The screen's controller is made when its page first asks for it.
using PurposeBinding = LazyStateBinding<PurposeController>;

}  // namespace ferrowin::purpose
