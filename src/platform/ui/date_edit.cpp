#include "platform/ui/date_edit.h"

#include "platform/services/timers.h"

#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin::ui {
namespace {

// Day and month names stay English whatever the program's locale, as the format does.
const QLocale &dateLocale()
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english;
}

}  // namespace

DateEdit::DateEdit(QWidget *parent) : QWidget(parent), m_edit(new QLineEdit(this)), m_pick(new QToolButton(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_edit->setObjectName(QStringLiteral("dateText"));
    m_pick->setObjectName(QStringLiteral("datePicker"));
    m_pick->setArrowType(Qt::DownArrow);
    m_pick->setAccessibleName(QStringLiteral("Choose date"));
    m_pick->setFocusPolicy(Qt::TabFocus);
    row->addWidget(m_edit, 1);
    row->addWidget(m_pick);
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &DateEdit::textEdited);
    connect(m_edit, &QLineEdit::editingFinished, this, &DateEdit::showDate);
    connect(m_pick, &QToolButton::clicked, this, &DateEdit::openCalendar);
}

void DateEdit::setDate(const QDate &date)
{
    const QDate kept = date.isValid() && withinLimits(date) ? date : QDate();
    const bool changed = kept != m_date;
    m_date = kept;
    showDate();
    if (changed)
        emit dateChanged(m_date);
}

void DateEdit::setDisplayFormat(const QString &format)
{
    m_format = format;
    showDate();
}

void DateEdit::setDateRange(const QDate &first, const QDate &last)
{
    m_first = first;
    m_last = last;
    if (m_date.isValid() && !withinLimits(m_date))
        setDate({});
}

void DateEdit::setPlaceholderText(const QString &text)
{
    m_edit->setPlaceholderText(text);
}

void DateEdit::setPickerIcon(const QIcon &icon)
{
    m_pick->setArrowType(Qt::NoArrow);
    m_pick->setIcon(icon);
}

void styleCalendar(QCalendarWidget *calendar)
{
    const QTextCharFormat weekday = calendar->weekdayTextFormat(Qt::Monday);
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        calendar->setWeekdayTextFormat(day, weekday);
    const auto markRefused = [calendar] {
        const QPalette colors = calendar->palette();
        const QColor text = colors.color(QPalette::Text), base = colors.color(QPalette::Base);
        QTextCharFormat refused;
        refused.setForeground(QColor::fromRgbF(float(text.redF() * 0.35 + base.redF() * 0.65),
                                               float(text.greenF() * 0.35 + base.greenF() * 0.65),
                                               float(text.blueF() * 0.35 + base.blueF() * 0.65)));
        // A page shows the weeks around its month: six at most.
        const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
        for (QDate day = first.addDays(-7); day <= first.addDays(42); day = day.addDays(1)) {
            const bool outside = day < calendar->minimumDate() || day > calendar->maximumDate();
            calendar->setDateTextFormat(day, outside ? refused : QTextCharFormat());
        }
    };
    markRefused();
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, calendar, markRefused);
}

QCalendarWidget *DateEdit::calendar() const
{
    return m_popup ? m_popup->findChild<QCalendarWidget *>() : nullptr;
}

QString DateEdit::textOf(const QDate &date) const
{
    return date.isValid() ? dateLocale().toString(date, m_format) : QString();
}

void DateEdit::openCalendar()
{
    if (m_popup)
        return;
    auto *popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("dateCalendarPopup"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(popup);
    column->setContentsMargins(4, 4, 4, 4);
    auto *calendar = new QCalendarWidget(popup);
    calendar->setObjectName(QStringLiteral("dateCalendar"));
    calendar->setLocale(dateLocale());
    if (m_first.isValid())
        calendar->setMinimumDate(m_first);
    if (m_last.isValid())
        calendar->setMaximumDate(m_last);
    QDate start = m_date.isValid() ? m_date : services::Timers::now().date();
    if (m_first.isValid() && start < m_first)
        start = m_first;
    if (m_last.isValid() && start > m_last)
        start = m_last;
    calendar->setSelectedDate(start);
    styleCalendar(calendar);
    column->addWidget(calendar);
    // A click on a day or Enter on the selected day picks it.
    connect(calendar, &QCalendarWidget::clicked, this, &DateEdit::choose);
    connect(calendar, &QCalendarWidget::activated, this, &DateEdit::choose);
    m_popup = popup;

    popup->adjustSize();
    QPoint below = mapToGlobal(QPoint(0, height()));
    if (const QScreen *shown = screen()) {
        const QRect room = shown->availableGeometry();
        if (below.y() + popup->height() > room.bottom())
            below.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
        below.setX(qBound(room.left(), below.x(), qMax(room.left(), room.right() - popup->width())));
    }
    popup->move(below);
    popup->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

void DateEdit::choose(const QDate &date)
{
    setDate(date);
    if (m_popup)
        m_popup->close();
    m_edit->setFocus(Qt::OtherFocusReason);
}

void DateEdit::textEdited(const QString &text)
{
    if (m_showing)
        return;
    const QString trimmed = text.trimmed();
    QDate typed;
    if (!trimmed.isEmpty()) {
        typed = dateLocale().toDate(trimmed, m_format);
        if (!typed.isValid())
            typed = QDate::fromString(trimmed, Qt::ISODate);
        if (!typed.isValid() || !withinLimits(typed))
            return;
    }
    if (typed == m_date)
        return;
    m_date = typed;
    emit dateChanged(m_date);
}

bool DateEdit::withinLimits(const QDate &date) const
{
    return (!m_first.isValid() || date >= m_first) && (!m_last.isValid() || date <= m_last);
}

void DateEdit::showDate()
{
    const QString text = textOf(m_date);
    if (m_edit->text() == text)
        return;
    m_showing = true;
    m_edit->setText(text);
    m_showing = false;
}

}  // namespace ferrowin::ui
