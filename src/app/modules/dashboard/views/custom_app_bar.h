#pragma once

#include "platform/ui/glyph.h"

#include <QList>
#include <QWidget>

#include <functional>

class QSvgWidget;
class QToolButton;

namespace ferrowin::ui {
class TabController;
}

namespace ferrowin::dashboard {

class CustomTabBar;
class DateBox;

// The shell's top bar: menu button and logo, the top tabs on wider windows, today's date,
// and the buttons of the right-hand drawer. Which parts show follows the width given to
// fitWidth().
class CustomAppBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 50;

    struct Actions {
        std::function<void(int)> onTabTap;
        std::function<void()> onMenu;
        std::function<void()> onNotify;
        std::function<void()> onSettings;
    };

    CustomAppBar(ui::TabController *selection, Actions actions, QWidget *parent = nullptr);

    CustomTabBar &tabBar() const { return *m_tabBar; }
    void fitWidth(int windowWidth);
    // The date box's day, "y-MM-dd".
    void showDate(const QString &day);
    // Tab goes through the bar as it is seen: Menu, the top tabs, then the buttons on the
    // right. Called once the tabs are made.
    void orderTabsAsShown();

private:
    QToolButton *m_menuButton;
    QSvgWidget *m_logo;
    CustomTabBar *m_tabBar;
    DateBox *m_dateBox;
    QToolButton *m_notify = nullptr;
    QToolButton *m_settings = nullptr;
};

}  // namespace ferrowin::dashboard
