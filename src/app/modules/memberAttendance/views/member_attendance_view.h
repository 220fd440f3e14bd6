#pragma once

#include <QWidget>

class QStackedLayout;
class QToolButton;

namespace ferrowin {

class SinglePageDisplayArea;

namespace ui {
class FitTextLabel;
}

namespace memberAttendance {

class MemberAttendanceController;

// The member's attendance history: the skeleton until the route's arguments are read,
// then an app bar with the back arrow and the centred title over the list of marks.
class MemberAttendanceView : public QWidget {
    Q_OBJECT
public:
    explicit MemberAttendanceView(MemberAttendanceController &controller, QWidget *parent = nullptr);

    QToolButton *backButton() const { return m_back; }
    ui::FitTextLabel *title() const { return m_title; }
    SinglePageDisplayArea *listArea() const { return m_list; }

private:
    void showPage();

    MemberAttendanceController &m_controller;
    QStackedLayout *m_stack;
    QToolButton *m_back = nullptr;
    ui::FitTextLabel *m_title = nullptr;
    SinglePageDisplayArea *m_list = nullptr;
};

}  // namespace memberAttendance
}  // namespace ferrowin
