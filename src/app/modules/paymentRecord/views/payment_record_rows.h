#pragma once

#include "app/dataModels/payment_transaction.h"

#include <QWidget>

class QPushButton;

namespace ferrowin::paymentRecord {

class PaymentRecordController;

// A payment in the list: its day in a box, the member's name, guardian, contact and
// registration number, the amount (which opens the payment's correction), where the
// payment came from, and its remarks.
class PaymentRecordTab1Display : public QWidget {
    Q_OBJECT
public:
    PaymentRecordTab1Display(PaymentRecordController &controller,
                             const models::payment_transaction::PaymentTransaction &payment, QWidget *parent = nullptr);

    QPushButton *amountButton() const { return m_amount; }

private:
    QPushButton *m_amount;
};

}  // namespace ferrowin::paymentRecord
