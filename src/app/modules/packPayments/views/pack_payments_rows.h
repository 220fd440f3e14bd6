#pragma once

#include "app/dataModels/gym_packages.h"
#include "app/dataModels/payment_methods.h"
#include "app/stores/storage_helper.h"

#include <QWidget>

namespace ferrowin::packPayments {

class PackPaymentsController;

// A package in the list: its picture (or initials), name, details, duration and price,
// and the edit button that opens its form. Tapping the card itself does nothing.
class PackPaymentsTab1Display : public QWidget {
    Q_OBJECT
public:
    PackPaymentsTab1Display(PackPaymentsController &controller, const models::gym_packages::GymPackages &package,
                            QWidget *parent = nullptr);
};

// A payment method in the list: initials, name, remarks and the edit button.
class PackPaymentsTab2Display : public QWidget {
    Q_OBJECT
public:
    PackPaymentsTab2Display(PackPaymentsController &controller, const models::payment_methods::PaymentMethods &method,
                            QWidget *parent = nullptr);
};

}  // namespace ferrowin::packPayments
