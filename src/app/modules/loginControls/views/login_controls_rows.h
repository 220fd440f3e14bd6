#pragma once

#include "app/dataModels/access_controls.h"
#include "app/dataModels/staff_info.h"

#include <QWidget>

class QMenu;
class QToolButton;

namespace ferrowin::loginControls {

class LoginControlsController;

// A staff login in the list: its picture (or initials), name, access level, the contact
// as a button that calls it, and the edit button that opens its form. Tapping the card
// itself does nothing.
class LoginControlsTab1Display : public QWidget {
    Q_OBJECT
public:
    LoginControlsTab1Display(LoginControlsController &controller, const models::staff_info::StaffInfo &staff,
                             QWidget *parent = nullptr);
};

// An access level in the list: initials, name, whether it is the administrator level or
// a custom one, and for a custom level the "Edit Options" menu: its name, its page rights
// and its record rights.
class LoginControlsTab2Display : public QWidget {
    Q_OBJECT
public:
    LoginControlsTab2Display(LoginControlsController &controller, const models::access_controls::AccessControls &level,
                             QWidget *parent = nullptr);

    // Null for the administrator level.
    QToolButton *optionsButton() const { return m_options; }
    QMenu *optionsMenu() const { return m_menu; }

private:
    QToolButton *m_options = nullptr;
    QMenu *m_menu = nullptr;
};

}  // namespace ferrowin::loginControls
