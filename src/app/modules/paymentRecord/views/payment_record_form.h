#pragma once

#include "app/dataModels/payment_methods.h"
#include "app/dataModels/payment_transaction.h"

#include <QList>

#include <vector>

namespace ferrowin {
namespace ui {
class GridCell;
}

namespace paymentRecord {

// The fields of a payment's correction in their order, starting from the stored payment:
// its date, amount, payment method (none chosen for a payment without one, which then
// cannot be saved until one is) and remarks, the choice among the club's paymentMethods.
std::vector<ui::GridCell *> paymentFormCells(const models::payment_transaction::PaymentTransaction &payment,
                                             const QList<models::payment_methods::PaymentMethods> &paymentMethods);

}  // namespace paymentRecord
}  // namespace ferrowin
