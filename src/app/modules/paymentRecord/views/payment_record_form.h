#pragma once

#include "app/dataModels/payment_transaction.h"

#include <vector>

namespace ferrowin {
namespace ui {
class GridCell;
}

namespace paymentRecord {

// The fields of a payment's correction in their order, starting from the stored payment:
// its date, amount, payment method (none chosen for a payment without one, which then
// cannot be saved until one is) and remarks.
std::vector<ui::GridCell *> paymentFormCells(const models::payment_transaction::PaymentTransaction &payment);

}  // namespace paymentRecord
}  // namespace ferrowin
