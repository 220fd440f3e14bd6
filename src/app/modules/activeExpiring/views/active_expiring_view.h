#pragma once

#include "app/dynamicFiles/status_list_view.h"

namespace ferrowin {

namespace forms {
class DropDownField;
}

namespace activeExpiring {

class ActiveExpiringController;

// The active and expiring lists, with the "Filters" end drawer (the package of tab 1)
// and the "Options" menu.
class ActiveExpiringView : public StatusListView {
    Q_OBJECT
public:
    explicit ActiveExpiringView(ActiveExpiringController &controller, QWidget *parent = nullptr);

    forms::DropDownField *packageChoice() const { return m_package; }

private:
    // The drawer's heading and divider, the package choice and another divider.
    static QWidget *buildFilters();
    void showPackageChoice();

    ActiveExpiringController &m_controller;
    forms::DropDownField *m_package;
};

}  // namespace activeExpiring
}  // namespace ferrowin
