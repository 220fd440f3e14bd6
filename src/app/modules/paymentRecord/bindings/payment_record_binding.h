#pragma once

#include "app/modules/paymentRecord/controllers/payment_record_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::paymentRecord {

// The screen's controller is made when its page first asks for it.
using PaymentRecordBinding = nav::LazyBinding<PaymentRecordController>;

}  // namespace ferrowin::paymentRecord
