#pragma once

#include "app/modules/purpose/controllers/purpose_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::purpose {

// The screen's controller is made when its page first asks for it.
using PurposeBinding = nav::LazyBinding<PurposeController>;

}  // namespace ferrowin::purpose
