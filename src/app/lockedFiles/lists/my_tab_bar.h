#pragma once

#include "app/lockedFiles/lists/common_tabs_handler.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QPushButton;

namespace ferrowin {

namespace ui {
class FitTextLabel;
}

// The header of a list screen in place of its app bar: the tab titles, the selected one
// in a filled box with a bold label. A tap selects the tab and, with reloadOnTap, reloads
// it from its first page.
class MyTabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPreferredHeight = 50;

    MyTabBar(TabbedListController &controller, bool reloadOnTap, QWidget *parent = nullptr);

    // The tab's button; nullptr for a tab the screen does not have.
    QPushButton *tabButton(int index) const;
    ui::FitTextLabel *tabLabel(int index) const;

    QSize sizeHint() const override;

private:
    void tapped(int index);
    void redraw();

    TabbedListController &m_controller;
    bool m_reloadOnTap;
    QPointer<state::ObservableBase> m_controllerAlive;
    std::array<QPushButton *, 2> m_buttons{};
    std::array<ui::FitTextLabel *, 2> m_labels{};
};

}  // namespace ferrowin
