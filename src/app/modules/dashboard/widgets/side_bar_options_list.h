#pragma once

#include "app/lockedFiles/navigation/common_models.h"

#include <QPushButton>
#include <QWidget>

#include <functional>

class QToolButton;
class QVBoxLayout;

namespace ferrowin {
class DashboardContract;
namespace ui {
class FitTextLabel;
class SpeedDial;
}  // namespace ui
}  // namespace ferrowin

namespace ferrowin::dashboard {

class DashboardController;

// One row of the side menu: the entry's icon and title, highlighted while the entry is
// the selected side key.
class LeftMenuOption : public QPushButton {
    Q_OBJECT
public:
    LeftMenuOption(const ConnectedScreen &entry, const DashboardController &dashboard, QWidget *parent = nullptr);

    const ConnectedScreen &entry() const { return m_entry; }
    bool isSelected() const;
    ui::FitTextLabel *title() const { return m_title; }

private:
    void follow();

    ConnectedScreen m_entry;
    const DashboardController &m_dashboard;
    ui::FitTextLabel *m_title;
};

// The side menu: the pages the access level allows that are not top tabs, the speed
// test, and the tools (reload, support call, theme, sign-out). The same widget stands
// docked beside the page on wide windows and in the start drawer on narrow ones.
class SideBarOptionsList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 280;

    explicit SideBarOptionsList(DashboardController &dashboard, QWidget *parent = nullptr);

    QList<LeftMenuOption *> options() const;
    QPushButton *speedTestButton() const { return m_speedTest; }
    ui::SpeedDial *themeDial() const { return m_themeDial; }

private:
    // Reads the side entries; the working-data load rebuilds them.
    void rebuild();
    QWidget *group(const ConnectedScreen &entry);
    LeftMenuOption *option(const ConnectedScreen &entry, QWidget *parent);
    void openEntry(const ConnectedScreen &entry);
    QWidget *toolBar();

    DashboardController &m_dashboard;
    DashboardContract &m_shell;
    QWidget *m_entries;
    QVBoxLayout *m_entryColumn;
    QPushButton *m_speedTest;
    ui::FitTextLabel *m_speedText;
    ui::SpeedDial *m_themeDial = nullptr;
};

}  // namespace ferrowin::dashboard
