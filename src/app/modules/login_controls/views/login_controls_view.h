#pragma once

#include <QWidget>

class QStackedWidget;

namespace ferrowin {

class AddNewButton;
class MyTab1DisplayArea;
class MyTab2DisplayArea;
class MyTabBar;

namespace forms {
class DropDownField;
}
namespace ui {
class Scaffold;
}

namespace loginControls {

class LoginControlsController;

// The staff logins and access levels screen: a placeholder until the levels are known,
// then the tab header over the two lists (which do not swipe), the "Filters" drawer at
// the end edge with the access-level choice for the staff list, and the floating
// "Add New" button for the shown tab.
class LoginControlsView : public QWidget {
    Q_OBJECT
public:
    explicit LoginControlsView(LoginControlsController &controller, QWidget *parent = nullptr);

    ui::Scaffold *scaffold() const { return m_scaffold; }
    AddNewButton *addNewButton() const { return m_addNew; }
    forms::DropDownField *accessLevelField() const { return m_accessLevel; }

private:
    QWidget *buildFilters();
    void showSelectedTab();
    void showLevels();

    LoginControlsController &m_controller;
    QStackedWidget *m_page;
    ui::Scaffold *m_scaffold;
    MyTabBar *m_tabBar;
    QWidget *m_body;
    QStackedWidget *m_tabs;
    MyTab1DisplayArea *m_staff;
    MyTab2DisplayArea *m_levels;
    AddNewButton *m_addNew;
    forms::DropDownField *m_accessLevel = nullptr;
};

}  // namespace loginControls
}  // namespace ferrowin
