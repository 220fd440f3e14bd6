#pragma once

#include <QWidget>

namespace ferrowin {

class MyTab1DisplayArea;
class MyTabBar;

namespace ui {
class Scaffold;
}

namespace attendance {

class AttendanceController;

// The attendance screen: the one-tab header over the day's list with its search field
// and the filter button, which opens the "Filters" drawer with the day picker.
class AttendanceView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFiltersWidth = 300;

    explicit AttendanceView(AttendanceController &controller, QWidget *parent = nullptr);

    ui::Scaffold *scaffold() const { return m_scaffold; }
    MyTab1DisplayArea *listArea() const { return m_list; }

private:
    QWidget *buildFilters();

    AttendanceController &m_controller;
    ui::Scaffold *m_scaffold;
    MyTabBar *m_tabBar;
    MyTab1DisplayArea *m_list;
};

}  // namespace attendance
}  // namespace ferrowin
