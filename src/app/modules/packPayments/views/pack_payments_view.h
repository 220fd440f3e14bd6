#pragma once

#include "app/lockedFiles/lists/two_tab_list_screen.h"

namespace ferrowin {

namespace forms {
class DropDownField;
}

namespace packPayments {

class PackPaymentsController;

// The packages and payment methods screen: the tab header over the two lists (which do
// not swipe), the "Filters" drawer at the end edge with the package duration choice, and
// the floating "Add New" button for the shown tab, drawn as a placeholder while that tab
// loads.
class PackPaymentsView : public TwoTabListScreen {
    Q_OBJECT
public:
    explicit PackPaymentsView(PackPaymentsController &controller, QWidget *parent = nullptr);

    forms::DropDownField *durationUnitField() const { return m_durationUnit; }

private:
    QWidget *buildFilters();
    void showDurationUnit();

    PackPaymentsController &m_controller;
    forms::DropDownField *m_durationUnit = nullptr;
};

}  // namespace packPayments
}  // namespace ferrowin
