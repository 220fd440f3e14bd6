/*
 * Builds one attendance row: a card with the stored day as its title and a coloured Present or
 * Absent chip under it. A left click released inside the row and the accessibility press path both
 * call press(). press() hands the row's mark to the controller's askToMark and runs that task
 * without waiting for it. The row holds the controller by reference, so the controller must
 * outlive every row, and it shares ownership of the mark it shows.
 */
#include "app/modules/memberAttendance/views/member_attendance_rows.h"

#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/memberAttendance/controllers/member_attendance_controller.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/state/async.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/fit_text_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace ferrowin::memberAttendance {

MemberAttendanceTab1Display::MemberAttendanceTab1Display(MemberAttendanceController &controller,
                                                         std::shared_ptr<const models::attendance::Attendance> mark,
                                                         QWidget *parent)
    : QWidget(parent), m_controller(controller), m_mark(std::move(mark))
{
    // The day as stored: its own calendar date, whatever the local zone.
    const QString day = myNowDateForUser(m_mark->attendanceDate().toIsoText());
    // Only status 1 counts as present; any other value, such as 0 or 2, shows "Absent".
    const bool present = m_mark->status() == 1;
    setObjectName(QStringLiteral("memberAttendanceRow"));
    // The day doubles as the row's accessible name, so screen readers announce the date.
    setAccessibleName(day);
    setCursor(Qt::PointingHandCursor);

    QFrame *card = listRowCard(this);
    auto *lines = new QVBoxLayout(card);
    lines->setContentsMargins(16, 8, 16, 8);
    lines->setSpacing(4);

    ui::FitTextLabel *title = listRowTitle(day, card);
    title->setProperty("themeRole", QStringLiteral("secondaryTitle"));
    lines->addWidget(title);

    // The chip is kept so that statusChip() can return it.
    m_chip = new IconTextButton(theme::icons::calendarCommunity(), 16,
                                present ? QStringLiteral("Present") : QStringLiteral("Absent"), card);
    m_chip->setObjectName(QStringLiteral("statusChip"));
    // Only the card's tap acts; the chip's press is taken and does nothing.
    m_chip->setColors(attendanceMarkColor(m_mark->status()), Qt::white);
    auto *chipLine = new QHBoxLayout;
    chipLine->addWidget(m_chip);
    chipLine->addStretch(1);
    lines->addLayout(chipLine);
    // Keyboard and accessibility activation reach the same press() as a mouse click.
    ui::presentAsPressable(this, [this] { press(); });
}

void MemberAttendanceTab1Display::mouseReleaseEvent(QMouseEvent *event)
{
    // The base handler runs first; the row then adds its own reaction to the release.
    QWidget::mouseReleaseEvent(event);
    // The release counts only for the left button and only inside the row. A press that is dragged
    // off the row and released outside does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        press();
}

void MemberAttendanceTab1Display::press()
{
    // spawn starts the controller's task and returns at once, so the click handler never blocks on
    // it.
    async::spawn(m_controller.askToMark(m_mark));
}

}  // namespace ferrowin::memberAttendance
