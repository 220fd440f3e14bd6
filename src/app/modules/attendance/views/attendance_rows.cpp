/*
 * Builds the rows of the attendance list. AttendanceMemberCard lays out one member's picture or
 * initials, name, guardian line, a phone button that dials the member and a registration chip
 * whose colours carry the mark. A left click released on the card, or the row's own activation,
 * runs press, which hands the member and currentMark to the controller's askToMark. The two
 * subclasses differ only in where that mark comes from: AttendanceTab1Display asks the
 * controller's loaded marks and repaints whenever attendanceRecords changes, while
 * AttendanceTab2Display reads the one mark it was built from. A card rebuilt for the member the
 * controller kept the keyboard on takes the focus back after it is placed.
 */
#include "app/modules/attendance/views/attendance_rows.h"

#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/members/member_actions.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/export/url_helper.h"
#include "app/modules/attendance/controllers/attendance_controller.h"
#include "app/stores/storage_helper.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/state/async.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/fit_text_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace ferrowin::attendance {
namespace {

using models::attendance::Attendance;
using models::member_and_subscriptions::MemberAndSubscriptions;

constexpr int kAvatarSize = 40;
constexpr int kIconSize = 16;

// A one-line label whose accessible name is the whole text, so a reader hears the line whatever
// the label shows of it.
ui::FitTextLabel *fittedLine(const QString &text, int pixelSize, const QString &objectName, QWidget *parent)
{
    auto *line = new ui::FitTextLabel(text, pixelSize, 8, parent);
    line->setObjectName(objectName);
    line->setAccessibleName(text);
    return line;
}

}  // namespace

// No mark gives a transparent background with the theme's onSecondaryContainer label; any status
// gives attendanceMarkColor of that status with a white label, e.g. status 1 gives
// attendanceMarkColor(1) on white.
ChipColors ChipColors::of(std::optional<qint64> status)
{
    if (!status)
        return {Qt::transparent, ThemeService::current().colors.onSecondaryContainer};
    return {attendanceMarkColor(*status), Qt::white};
}

// m_memberId is set before the layout so that press, takesKeyboardBack and currentMark can use it;
// m_name keeps the composed row name that showMark later extends with the mark in words.
AttendanceMemberCard::AttendanceMemberCard(AttendanceController &controller, const Member &member,
                                           const QString &objectName, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_memberId(member.id)
{
    setObjectName(objectName);
    setAccessibleName(member.name);
    setCursor(Qt::PointingHandCursor);
    m_name =
        rowName(member.name, {member.favourOf + u' ' + member.favourName, QStringLiteral("Reg. No. ") + member.regNo});

    QFrame *card = listRowCard(this);
    auto *margins = new QHBoxLayout(card);
    margins->setContentsMargins(12, 8, 12, 8);
    margins->setSpacing(12);
    QWidget *avatar =
        profilePictureOrInitials(kProfilePictureFolder, member.profileImage, member.name, kAvatarSize, card);
    margins->addWidget(avatar, 0, Qt::AlignVCenter);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    margins->addLayout(lines, 1);

    ui::FitTextLabel *title = listRowTitle(member.name, card);
    title->setProperty("themeRole", QStringLiteral("secondaryTitle"));
    lines->addWidget(title);
    lines->addWidget(fittedLine(member.favourOf + u' ' + member.favourName, 14, QStringLiteral("rowFavour"), card));

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_phone = new IconTextButton(theme::icons::phone(), kIconSize, member.contact, card);
    m_phone->setObjectName(QStringLiteral("phoneButton"));
    m_phone->setAccessibleName(callName(member.contact));
    // Reached by Tab right after its row, as on every member row.
    m_phone->setFocusPolicy(Qt::TabFocus);
    // The number is built once and captured by value, so a call made later does not read the card
    // again.
    const QString number = u'+' + phoneDigits(member.countryCode) + phoneDigits(member.contact);
    connect(m_phone, &QPushButton::clicked, m_phone, [number] { async::spawn(UrlHelper::makePhoneCall(number)); });
    // Its press is taken and does nothing, like the chip it is.
    m_chip = new IconTextButton(theme::icons::weightLifter(), kIconSize, member.regNo, card);
    m_chip->setObjectName(QStringLiteral("registrationChip"));
    m_chip->setFocusPolicy(Qt::NoFocus);
    // The chip's colour is the mark; the row says it in words.
    ui::presentAsDecoration(m_chip);
    buttons->addWidget(m_phone);
    buttons->addWidget(m_chip);
    buttons->addStretch(1);
    lines->addLayout(buttons);
    // Activation of the row goes through the same press as a mouse release.
    ui::presentAsRow(this, [this] { press(); });
    // The row marked by keys comes back, rebuilt by the reload: the keyboard goes back to it,
    // and a reader hears its new mark.
    if (m_controller.takesKeyboardBack(m_memberId)) {
        // Queued to the event loop so the focus is set after the card has been built and placed in
        // the list, not while its constructor runs.
        QMetaObject::invokeMethod(
            this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    }
}

// No status gives "Not marked", status 1 gives "Present", and any other status, such as 0 or 2,
// gives "Absent".
QString AttendanceMemberCard::markWords(std::optional<qint64> status)
{
    if (!status)
        return QStringLiteral("Not marked");
    return *status == 1 ? QStringLiteral("Present") : QStringLiteral("Absent");
}

// The colours are kept for chipColors(); the accessible name becomes the row name followed by the
// words, e.g. "…, Present". Without a mark the chip's label is given as the scheme's
// onSecondaryContainer role rather than the stored colour.
void AttendanceMemberCard::showMark(std::optional<qint64> status)
{
    m_chipColors = ChipColors::of(status);
    setAccessibleName(m_name + QStringLiteral(", ") + markWords(status));
    if (status)
        m_chip->setColors(m_chipColors.background, m_chipColors.label);
    else
        m_chip->setColors(Qt::transparent, &ui::ColorScheme::onSecondaryContainer);
}

// The base handler runs first; press follows only for the left button released inside the card, so
// a press dragged off the card is dropped.
void AttendanceMemberCard::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        press();
}

// The member is recorded for the keyboard only when the card had the focus, so a mouse tap does
// not pull the focus onto the rebuilt row. The mark is read at the moment of the tap.
void AttendanceMemberCard::press()
{
    if (hasFocus())
        m_controller.keepKeyboardOn(m_memberId);
    async::spawn(m_controller.askToMark(m_memberId, currentMark()));
}

// The base is built from the member's fields before m_member takes the pointer by move, so reading
// through member in the base initializer happens while it is still set.
AttendanceTab1Display::AttendanceTab1Display(AttendanceController &controller,
                                             std::shared_ptr<const MemberAndSubscriptions> member, QWidget *parent)
    : AttendanceMemberCard(controller,
                           {member->id(), member->memberName(), member->memberFavourOf(), member->memberFavourName(),
                            member->countryCode(), member->memberContact(), member->regNo(), member->profileImage()},
                           QStringLiteral("attendanceMemberRow"), parent),
      m_member(std::move(member))
{
    // The members can come before their marks within one load: the chip follows the marks.
    connect(&controller.attendanceRecords, &state::ObservableBase::changed, this, [this] { showMark(currentMark()); });
    // The first paint uses whatever marks are loaded now; the connection above repaints when they
    // arrive.
    showMark(currentMark());
}

// Looks the member up in the controller's marks each time, so the answer follows the latest load.
std::optional<qint64> AttendanceTab1Display::currentMark() const
{
    return m_controller.markOf(m_memberId);
}

// The member's fields come from the mark's memberId(); this row does not follow attendanceRecords,
// so its chip stays with the mark it was built from.
AttendanceTab2Display::AttendanceTab2Display(AttendanceController &controller, std::shared_ptr<const Attendance> mark,
                                             QWidget *parent)
    : AttendanceMemberCard(controller,
                           {mark->memberId().id(), mark->memberId().memberName(), mark->memberId().memberFavourOf(),
                            mark->memberId().memberFavourName(), mark->memberId().countryCode(),
                            mark->memberId().memberContact(), mark->memberId().regNo(),
                            mark->memberId().profileImage()},
                           QStringLiteral("attendanceMarkRow"), parent),
      m_mark(std::move(mark))
{
    showMark(currentMark());
}

// The status stored on this row's own mark.
std::optional<qint64> AttendanceTab2Display::currentMark() const
{
    return m_mark->status();
}

}  // namespace ferrowin::attendance
