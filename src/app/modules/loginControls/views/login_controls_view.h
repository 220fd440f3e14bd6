#pragma once

#include "app/lockedFiles/lists/two_tab_list_screen.h"

namespace ferrowin {

namespace forms {
class DropDownField;
}

namespace loginControls {

class LoginControlsController;

// The staff logins and access levels screen: a placeholder until the levels are known,
// then the tab header over the two lists (which do not swipe), the "Filters" drawer at
// the end edge with the access-level choice for the staff list, and the floating
// "Add New" button for the shown tab.
class LoginControlsView : public TwoTabListScreen {
    Q_OBJECT
public:
    explicit LoginControlsView(LoginControlsController &controller, QWidget *parent = nullptr);

    forms::DropDownField *accessLevelField() const { return m_accessLevel; }

private:
    QWidget *buildFilters();
    void showLevels();

    LoginControlsController &m_controller;
    forms::DropDownField *m_accessLevel = nullptr;
};

}  // namespace loginControls
}  // namespace ferrowin
