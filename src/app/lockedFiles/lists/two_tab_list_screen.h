#pragma once

#include "app/lockedFiles/lists/add_new_button.h"

#include <QWidget>

#include <functional>

class QStackedWidget;

namespace ferrowin {

class BaseTabDisplayArea;
class MyTabBar;
class TabbedListController;

namespace state {
template <class T>
class Observable;
}
namespace ui {
class Drawer;
class Scaffold;
class ScaffoldKey;
}  // namespace ui

// A two-tab list screen of the shell: the tab header over the two lists (which do not
// swipe), one shown at a time as the controller's selected tab says, and the floating
// "Add New" button for the shown tab, drawn as a placeholder while that tab loads. The
// screen's scaffold answers to scaffoldKey; its drawers are the screen's to fill. The
// widgets are named after name: "<name>View", "<name>Scaffold", "<name>Tabs".
class TwoTabListScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFiltersWidth = 300;

    // first and second are the tabs' lists. With placeholderWhile, a skeleton stands in
    // for the whole screen while that value holds true.
    TwoTabListScreen(TabbedListController &controller, ui::ScaffoldKey &scaffoldKey, const QString &name,
                     const QString &title, BaseTabDisplayArea *first, BaseTabDisplayArea *second,
                     const state::Observable<bool> *placeholderWhile, QWidget *parent);

    ui::Scaffold *scaffold() const { return m_scaffold; }
    AddNewButton *addNewButton() const { return m_addNew; }
    BaseTabDisplayArea *area(int tab) const { return tab == 0 ? m_first : m_second; }

    // A list's filter button: opens the drawer (the start one, or the end one) of the
    // scaffold that answers to key.
    static std::function<void()> drawerOpener(ui::ScaffoldKey &key, bool endDrawer = true);

protected:
    // Puts a tab's filters into one of the scaffold's drawers, kFiltersWidth wide.
    static void setFilters(ui::Drawer &drawer, QWidget *filters);

private:
    void showSelectedTab();

    TabbedListController &m_controller;
    QStackedWidget *m_page;
    ui::Scaffold *m_scaffold;
    MyTabBar *m_tabBar;
    QWidget *m_body;
    QStackedWidget *m_tabs;
    BaseTabDisplayArea *m_first;
    BaseTabDisplayArea *m_second;
    AddNewButton *m_addNew;
};

}  // namespace ferrowin
