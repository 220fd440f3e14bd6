#pragma once

#include "app/dataModels/attendance.h"

#include <QWidget>

#include <memory>

namespace ferrowin {
class IconTextButton;
}

namespace ferrowin::memberAttendance {

class MemberAttendanceController;

// One mark of the member: its stored day and a green "Present" or red "Absent" chip.
// A tap on the card asks to flip the mark.
class MemberAttendanceTab1Display : public QWidget {
    Q_OBJECT
public:
    MemberAttendanceTab1Display(MemberAttendanceController &controller,
                                std::shared_ptr<const models::attendance::Attendance> mark, QWidget *parent = nullptr);

    IconTextButton *statusChip() const { return m_chip; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void press();

    MemberAttendanceController &m_controller;
    std::shared_ptr<const models::attendance::Attendance> m_mark;
    IconTextButton *m_chip;
};

}  // namespace ferrowin::memberAttendance
