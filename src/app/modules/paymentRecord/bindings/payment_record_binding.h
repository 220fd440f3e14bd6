#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/paymentRecord/controllers/payment_record_controller.h"

namespace ferrowin::paymentRecord {

// The screen's controller is made when its page first asks for it.
using PaymentRecordBinding = LazyStateBinding<PaymentRecordController>;

}  // namespace ferrowin::paymentRecord
