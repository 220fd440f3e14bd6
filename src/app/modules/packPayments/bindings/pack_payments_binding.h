#pragma once

#include "app/modules/packPayments/controllers/pack_payments_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::packPayments {

// The screen's controller is made when its page first asks for it.
using PackPaymentsBinding = nav::LazyBinding<PackPaymentsController>;

}  // namespace ferrowin::packPayments
