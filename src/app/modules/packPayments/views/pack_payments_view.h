#pragma once

#include "app/lockedFiles/add_new_button.h"

#include <QWidget>

class QStackedWidget;
class QToolButton;

namespace ferrowin {

class MyTab1DisplayArea;
class MyTab2DisplayArea;
class MyTabBar;

namespace forms {
class DropDownField;
}
namespace ui {
class Scaffold;
}

namespace packPayments {

class PackPaymentsController;

// The packages and payment methods screen: the tab header over the two lists (which do
// not swipe), the "Filters" drawer at the end edge with the package duration choice, and
// the floating "Add New" button for the shown tab, drawn as a placeholder while that tab
// loads.
class PackPaymentsView : public QWidget {
    Q_OBJECT
public:
    explicit PackPaymentsView(PackPaymentsController &controller, QWidget *parent = nullptr);

    ui::Scaffold *scaffold() const { return m_scaffold; }
    QToolButton *addNewButton() const { return m_addNew; }
    forms::DropDownField *durationUnitField() const { return m_durationUnit; }

private:
    QWidget *buildFilters();
    void showSelectedTab();
    void showDurationUnit();

    PackPaymentsController &m_controller;
    ui::Scaffold *m_scaffold;
    MyTabBar *m_tabBar;
    QWidget *m_body;
    QStackedWidget *m_tabs;
    MyTab1DisplayArea *m_packages;
    MyTab2DisplayArea *m_methods;
    AddNewButton *m_addNew;
    forms::DropDownField *m_durationUnit = nullptr;
};

}  // namespace packPayments
}  // namespace ferrowin
