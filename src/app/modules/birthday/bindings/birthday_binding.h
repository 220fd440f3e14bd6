#pragma once

#include "app/modules/birthday/controllers/birthday_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::birthday {

// The screen's controller is made when its page first asks for it.
using BirthdayBinding = nav::LazyBinding<BirthdayController>;

}  // namespace ferrowin::birthday
