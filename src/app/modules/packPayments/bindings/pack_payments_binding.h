#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/packPayments/controllers/pack_payments_controller.h"

namespace ferrowin::packPayments {

// The screen's controller is made when its page first asks for it.
using PackPaymentsBinding = LazyStateBinding<PackPaymentsController>;

}  // namespace ferrowin::packPayments
