#pragma once

#include <QWidget>

namespace ferrowin {

class MyTab1DisplayArea;
class MyTabBar;

namespace forms {
class DateField;
}

namespace ui {
class Scaffold;
}

namespace attendance {

class AttendanceController;

// The attendance screen: the one-tab header over the day's list with its search field
// and the filter button, which opens the "Filters" drawer with the day picker. A day
// picked there is the screen's day at once; there is no apply button.
class AttendanceView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFiltersWidth = 300;

    explicit AttendanceView(AttendanceController &controller, QWidget *parent = nullptr);

    ui::Scaffold *scaffold() const { return m_scaffold; }
    MyTab1DisplayArea *listArea() const { return m_list; }
    // The day picker of the filter drawer.
    forms::DateField *dayField() const { return m_day; }

private:
    QWidget *buildFilters();
    // Shows the chosen day, and lets no later day than today be picked.
    void showChosenDay();

    AttendanceController &m_controller;
    ui::Scaffold *m_scaffold;
    MyTabBar *m_tabBar;
    MyTab1DisplayArea *m_list;
    forms::DateField *m_day = nullptr;
    // Set while the picker is made to show the chosen day, which is no choice of the user's.
    bool m_showing = false;
    // Set while the user's pick is stored.
    bool m_picking = false;
};

}  // namespace attendance
}  // namespace ferrowin
