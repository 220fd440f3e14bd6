#pragma once

#include "platform/navigation/route_definition.h"

#include <QWidget>

class QStackedLayout;

namespace ferrowin {
namespace nav {
class PageStackView;
}
namespace ui {
class Scaffold;
}
}  // namespace ferrowin

namespace ferrowin::dashboard {

class CustomAppBar;
class CustomTabBar;
class DashboardController;

// The shell: a progress indicator while the working data loads, then the app bar, the
// nested page area with the side menu docked beside it on wide windows, the side menu
// and the right-hand drawer as drawers, and the top tabs at the bottom of narrow windows.
// The nested page area is one widget for every width: crossing a width class moves
// nothing but the bars and the side menu.
class DashboardView : public QWidget {
    Q_OBJECT
public:
    DashboardView(DashboardController &controller, nav::PageStackView *outlet, QWidget *parent = nullptr);

    ui::Scaffold &scaffold() const { return *m_scaffold; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showLoadState();
    void fillTabs();
    void fitWidth();
    void onMenuPressed();

    DashboardController &m_controller;
    QStackedLayout *m_stack;
    QWidget *m_loading;
    QWidget *m_shell;
    ui::Scaffold *m_scaffold;
    CustomAppBar *m_appBar;
    QWidget *m_bottomBar;
    CustomTabBar *m_bottomTabs;
};

// The page of the route "/dashboard", bound to the route's DashboardController.
nav::PageFactory dashboardPage();

}  // namespace ferrowin::dashboard
