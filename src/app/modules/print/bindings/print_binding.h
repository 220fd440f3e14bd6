#pragma once

#include "app/modules/print/controllers/print_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::print {

// The page's controller is made when the page first asks for it.
using PrintBinding = nav::LazyBinding<PrintController>;

}  // namespace ferrowin::print
