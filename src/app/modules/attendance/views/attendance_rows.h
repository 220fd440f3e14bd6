#pragma once

#include "app/dataModels/attendance.h"
#include "app/dataModels/member_and_subscriptions.h"

#include <QColor>
#include <QWidget>

#include <memory>
#include <optional>

namespace ferrowin {
class IconTextButton;
}

namespace ferrowin::attendance {

class AttendanceController;

// The look of the registration chip, which alone tells a row's mark.
struct ChipColors {
    QColor background;  // transparent for a member without a mark
    QColor label;

    // A mark's colours: green and white for present (status 1), red and white otherwise;
    // no mark is a transparent chip with the title's colour.
    static ChipColors of(std::optional<qint64> status);
};

// The card of one member on the attendance screen: picture or initials, name, guardian,
// the phone button and the registration chip. A tap on the card asks to mark the member.
class AttendanceMemberCard : public QWidget {
    Q_OBJECT
public:
    IconTextButton *phoneButton() const { return m_phone; }
    IconTextButton *registrationChip() const { return m_chip; }
    ChipColors chipColors() const { return m_chipColors; }

protected:
    struct Member {
        QString id, name, favourOf, favourName, countryCode, contact, regNo, profileImage;
    };
    AttendanceMemberCard(AttendanceController &controller, const Member &member, const QString &objectName,
                         QWidget *parent);

    // The chip's colour, and the row's name: the member, then the mark in words.
    void showMark(std::optional<qint64> status);
    static QString markWords(std::optional<qint64> status);
    // The member's mark now, as the tap sees it.
    virtual std::optional<qint64> currentMark() const = 0;

    void mouseReleaseEvent(QMouseEvent *event) override;

    AttendanceController &m_controller;
    QString m_memberId;

private:
    void press();

    IconTextButton *m_phone;
    IconTextButton *m_chip;
    ChipColors m_chipColors;
    QString m_name;
};

// Today's row: a member with an active membership, coloured by the member's first mark
// among the day's marks (none: transparent).
class AttendanceTab1Display : public AttendanceMemberCard {
    Q_OBJECT
public:
    AttendanceTab1Display(AttendanceController &controller,
                          std::shared_ptr<const models::member_and_subscriptions::MemberAndSubscriptions> member,
                          QWidget *parent = nullptr);

protected:
    std::optional<qint64> currentMark() const override;

private:
    std::shared_ptr<const models::member_and_subscriptions::MemberAndSubscriptions> m_member;
};

// Another day's row: one mark of that day, with its member.
class AttendanceTab2Display : public AttendanceMemberCard {
    Q_OBJECT
public:
    AttendanceTab2Display(AttendanceController &controller, std::shared_ptr<const models::attendance::Attendance> mark,
                          QWidget *parent = nullptr);

protected:
    std::optional<qint64> currentMark() const override;

private:
    std::shared_ptr<const models::attendance::Attendance> m_mark;
};

}  // namespace ferrowin::attendance
