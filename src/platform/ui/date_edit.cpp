/*
 * Builds a date field and the calendar behaviour it shares with other calendars of the program: a
 * readable look, keyboard order and an accessible reading of the days. An accessibility factory
 * swaps the interface Qt gives a calendar's day table for CalendarDays, whose CalendarDay children
 * read whole dates. DayFocusTeller makes the focused day heard when the table gains focus.
 * DateEdit keeps m_date as the only truth: typed text is parsed in textEdited, a calendar click
 * comes through choose into setDate, and showDate writes the text back under m_showing so the
 * field's own writes are not parsed again.
 */
#include "platform/ui/date_edit.h"

#include "platform/services/timers.h"
#include "platform/ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QHash>
#include <QTableView>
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
    // A function-local static, so every caller shares one locale object and the returned reference
    // stays valid.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english;
}

// The days of a calendar as a reader meets them. Qt reads a calendar's days as a table
// of bare day numbers; here each day says its whole date and whether it can be chosen.
// The children are numbered as the day table numbers the focus it reports (a header
// row and a header column before the model's cells), so that the day a reader is told
// of is the day the keys moved to.
class CalendarDays;

// A handle for one child index; it stores no date, and asks its CalendarDays for the cell, the
// date and the geometry on every call, so it follows whatever page is shown.
class CalendarDay : public QAccessibleInterface {
public:
    CalendarDay(CalendarDays *days, int index) : m_days(days), m_index(index) {}

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    int index() const { return m_index; }

private:
    CalendarDays *m_days;
    int m_index;
};

class CalendarDays : public QAccessibleWidget {
public:
    explicit CalendarDays(QTableView *view) : QAccessibleWidget(view, QAccessible::List) {}
    ~CalendarDays() override
    {
        // Each child interface was registered on first use in child; its id is released here,
        // together with the list.
        for (const QAccessible::Id id : std::as_const(m_days))
            QAccessible::deleteAccessibleInterface(id);
    }

    QTableView *view() const { return static_cast<QTableView *>(object()); }
    QCalendarWidget *calendar() const
    {
        // The table sits below other children of the calendar, so the parent chain is walked
        // upward until a QCalendarWidget is met.
        for (QObject *above = object() ? object()->parent() : nullptr; above; above = above->parent()) {
            if (auto *calendar = qobject_cast<QCalendarWidget *>(above))
                return calendar;
        }
        return nullptr;
    }
    // One more than the model's columns, for the header column the numbering counts; zero without
    // a model, which makes childCount zero and cellOf invalid.
    int columns() const { return view()->model() ? view()->model()->columnCount() + 1 : 0; }

    int childCount() const override
    {
        const QAbstractItemModel *model = view()->model();
        return model ? (model->rowCount() + 1) * columns() : 0;
    }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // The id is made once per index and cached, so repeated questions about the same day get
        // the same interface.
        QAccessible::Id &id = m_days[index];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new CalendarDay(const_cast<CalendarDays *>(this), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *day = dynamic_cast<const CalendarDay *>(child);
        return day && child->parent() == this ? day->index() : -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        if (!view()->hasFocus() || !current.isValid())
            return nullptr;
        // Example: with an 8-column model, columns() is 9, and the cell at row 2, column 3 is
        // child (2 + 1) * 9 + 3 + 1 = 31.
        return child((current.row() + 1) * columns() + current.column() + 1);
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex cell = view()->indexAt(at);
        return cell.isValid() ? child((cell.row() + 1) * columns() + cell.column() + 1) : nullptr;
    }

    // The model's cell of a child, invalid for the header row and column.
    QModelIndex cellOf(int index) const
    {
        // Reverses the numbering: 31 gives row 31 / 9 - 1 = 2 and column 31 % 9 - 1 = 3, while 5
        // (header row) and 18 (header column) give an invalid index.
        const int columns = this->columns();
        if (columns == 0 || index / columns == 0 || index % columns == 0)
            return {};
        return view()->model()->index(index / columns - 1, index % columns - 1);
    }
    // The day a cell shows; null for the calendar's own headers.
    QDate dayOf(const QModelIndex &cell) const
    {
        const QCalendarWidget *calendar = this->calendar();
        if (!calendar || !cell.isValid())
            return {};
        // The model holds the calendar's own weekday row and week-number column when they are
        // shown; neither holds a day.
        const int firstRow = calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
        const int firstColumn = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
        if (cell.row() < firstRow || cell.column() < firstColumn)
            return {};
        const int day = cell.data(Qt::DisplayRole).toInt();
        // Example: on a March page, a 28 in the first day row is a day of February, and a 3 in the
        // fifth or sixth day row is a day of April.
        QDate month(calendar->yearShown(), calendar->monthShown(), 1);
        // A page starts with the end of the month before and ends with the next one's start.
        if (cell.row() == firstRow && day > 15)
            month = month.addMonths(-1);
        else if (cell.row() >= firstRow + 4 && day < 15)
            month = month.addMonths(1);
        return QDate(month.year(), month.month(), day);
    }

private:
    // Maps child index to registered id; mutable because child is const but fills the cache
    // lazily.
    mutable QHash<int, QAccessible::Id> m_days;
};

bool CalendarDay::isValid() const
{
    return m_days->isValid();
}

QWindow *CalendarDay::window() const
{
    return m_days->window();
}

QAccessibleInterface *CalendarDay::parent() const
{
    return m_days;
}

QString CalendarDay::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name)
        return {};
    const QModelIndex cell = m_days->cellOf(m_index);
    const QDate day = m_days->dayOf(cell);
    // Weekday headers read their own text; cells of the added header row and column read empty.
    return day.isValid() ? dateLocale().toString(day, QStringLiteral("dddd d MMMM yyyy"))
                         : cell.data(Qt::DisplayRole).toString();
}

QRect CalendarDay::rect() const
{
    const QModelIndex cell = m_days->cellOf(m_index);
    if (!cell.isValid())
        return {};
    const QTableView *view = m_days->view();
    const QRect shown = view->visualRect(cell);
    return QRect(view->viewport()->mapToGlobal(shown.topLeft()), shown.size());
}

QAccessible::Role CalendarDay::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State CalendarDay::state() const
{
    QAccessible::State state;
    const QModelIndex cell = m_days->cellOf(m_index);
    const QDate day = m_days->dayOf(cell);
    const QCalendarWidget *calendar = m_days->calendar();
    // Only the added header row and column are invisible; the calendar's own header cells get an
    // empty state.
    if (!day.isValid() || !calendar) {
        state.invisible = !cell.isValid();
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    state.selected = day == calendar->selectedDate();
    state.focused = m_days->view()->hasFocus() && m_days->view()->currentIndex() == cell;
    // The days outside the calendar's minimum and maximum, the same ones styleCalendar draws
    // faint.
    state.disabled = day < calendar->minimumDate() || day > calendar->maximumDate();
    return state;
}

// A reader told that the days took the focus hears the list's name alone: the day the
// keys start from is told as well, as the keys' moves tell theirs.
class DayFocusTeller : public QObject {
public:
    // Parented to the view, so it is deleted with it and stops filtering then.
    explicit DayFocusTeller(QTableView *days) : QObject(days), m_days(days) { days->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Told after Qt has told that the list took the focus, or the day is overridden.
        if (watched == m_days && event->type() == QEvent::FocusIn && QAccessible::isActive())
            QMetaObject::invokeMethod(
                this, [this] { tellDay(); }, Qt::QueuedConnection);
        // Returning false lets the view handle its focus event as usual.
        return false;
    }

private:
    void tellDay()
    {
        const QModelIndex current = m_days->currentIndex();
        if (!m_days->hasFocus() || !current.isValid())
            return;
        QAccessibleEvent focus(m_days, QAccessible::Focus);
        // The same numbering as CalendarDays, so the child told is the one a reader then asks for.
        focus.setChild((current.row() + 1) * (m_days->model()->columnCount() + 1) + current.column() + 1);
        QAccessible::updateAccessibility(&focus);
    }

    QTableView *m_days;
};

QAccessibleInterface *calendarDaysInterface(const QString &className, QObject *object)
{
    auto *view = qobject_cast<QTableView *>(object);
    // QCalendarView is the class name of the day table inside QCalendarWidget; nullptr for any
    // other object leaves it to Qt's other factories.
    if (!view || className != QLatin1String("QCalendarView"))
        return nullptr;
    return new CalendarDays(view);
}

}  // namespace

void readCalendarDaysAsDates()
{
    // A function-local static runs its initialiser once, so the calls made by every field install
    // the factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(calendarDaysInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

DateEdit::DateEdit(QWidget *parent) : QWidget(parent), m_edit(new QLineEdit(this)), m_pick(new QToolButton(this))
{
    readCalendarDaysAsDates();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_edit->setObjectName(QStringLiteral("dateText"));
    m_pick->setObjectName(QStringLiteral("datePicker"));
    m_pick->setArrowType(Qt::DownArrow);
    m_pick->setAccessibleName(QStringLiteral("Choose date"));
    // Tab reaches the button, but a click on it leaves the focus in the text.
    m_pick->setFocusPolicy(Qt::TabFocus);
    row->addWidget(m_edit, 1);
    row->addWidget(m_pick);
    setFocusProxy(m_edit);
    // textChanged fires for every change, including setText and text set through accessibility;
    // m_showing filters out the field's own writes.
    connect(m_edit, &QLineEdit::textChanged, this, &DateEdit::textEdited);
    // When editing ends, the text is rewritten from m_date, so text that did not parse is put back
    // to the kept date.
    connect(m_edit, &QLineEdit::editingFinished, this, &DateEdit::showDate);
    connect(m_pick, &QToolButton::clicked, this, &DateEdit::openCalendar);
}

void DateEdit::setDate(const QDate &date)
{
    // A null date takes the same path, so the field shows nothing.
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
    // Clearing goes through setDate, so dateChanged is emitted with a null date.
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
    // Saturday and Sunday get Monday's format, which drops their own colouring.
    const QTextCharFormat weekday = calendar->weekdayTextFormat(Qt::Monday);
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        calendar->setWeekdayTextFormat(day, weekday);
    const auto markRefused = [calendar] {
        const QPalette colors = calendar->palette();
        const QColor text = colors.color(QPalette::Text), base = colors.color(QPalette::Base);
        QTextCharFormat refused;
        // Example: black text on a white base gives each channel 0 * 0.35 + 1 * 0.65 = 0.65, a mid
        // grey.
        refused.setForeground(QColor::fromRgbF(float(text.redF() * 0.35 + base.redF() * 0.65),
                                               float(text.greenF() * 0.35 + base.greenF() * 0.65),
                                               float(text.blueF() * 0.35 + base.blueF() * 0.65)));
        // A page shows the weeks around its month: six at most.
        const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
        for (QDate day = first.addDays(-7); day <= first.addDays(42); day = day.addDays(1)) {
            const bool outside = day < calendar->minimumDate() || day > calendar->maximumDate();
            // In-range days get an empty format, which clears marks left from an earlier page.
            calendar->setDateTextFormat(day, outside ? refused : QTextCharFormat());
        }
    };
    markRefused();
    // Re-run on each page change, since the marks cover only the days around one month.
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, calendar, markRefused);
}

void openCalendarToKeys(QCalendarWidget *calendar)
{
    // Looks up the calendar's parts by the object names Qt gives them.
    const auto part = [calendar](const char *name) {
        return calendar->findChild<QWidget *>(QLatin1String(name), Qt::FindChildrenRecursively);
    };
    auto *days = part("qt_calendar_calendarview");
    auto *previous = qobject_cast<QToolButton *>(part("qt_calendar_prevmonth"));
    auto *next = qobject_cast<QToolButton *>(part("qt_calendar_nextmonth"));
    auto *month = qobject_cast<QToolButton *>(part("qt_calendar_monthbutton"));
    auto *year = qobject_cast<QToolButton *>(part("qt_calendar_yearbutton"));
    QWidget *yearEdit = part("qt_calendar_yearedit");
    // If any part is missing, nothing is changed, so the calendar is never left half set up.
    if (!days || !previous || !next || !month || !year || !yearEdit)
        return;
    days->setAccessibleName(QCalendarWidget::tr("Days"));
    if (auto *table = qobject_cast<QTableView *>(days))
        new DayFocusTeller(table);
    previous->setAccessibleName(QCalendarWidget::tr("Previous month"));
    next->setAccessibleName(QCalendarWidget::tr("Next month"));
    previous->setToolTip(previous->accessibleName());
    next->setToolTip(next->accessibleName());
    month->setAccessibleName(QCalendarWidget::tr("Month"));
    year->setAccessibleName(QCalendarWidget::tr("Year"));
    yearEdit->setAccessibleName(QCalendarWidget::tr("Year"));
    // Passes a function giving the month name shown and one that opens the month's menu.
    presentAsChooser(
        month, [calendar] { return dateLocale().standaloneMonthName(calendar->monthShown()); },
        [month] { month->showMenu(); });
    presentAsChooser(
        year, [calendar] { return QString::number(calendar->yearShown()); }, [year] { year->click(); });
    for (QWidget *control : {static_cast<QWidget *>(previous), static_cast<QWidget *>(month),
                             static_cast<QWidget *>(year), static_cast<QWidget *>(next)})
        control->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(days, previous);
    QWidget::setTabOrder(previous, month);
    QWidget::setTabOrder(month, year);
    QWidget::setTabOrder(year, yearEdit);
    QWidget::setTabOrder(yearEdit, next);
    // With month as the context, the connection ends when the month button is deleted.
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, month, [month, year] {
        chooserValueChanged(month);
        chooserValueChanged(year);
    });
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
    // Closing deletes the popup and the QPointer m_popup turns null, so the calendar can be opened
    // again.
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
    // Example: with no date and today past m_last, the calendar opens on m_last.
    QDate start = m_date.isValid() ? m_date : services::Timers::now().date();
    if (m_first.isValid() && start < m_first)
        start = m_first;
    if (m_last.isValid() && start > m_last)
        start = m_last;
    calendar->setSelectedDate(start);
    styleCalendar(calendar);
    openCalendarToKeys(calendar);
    column->addWidget(calendar);
    // A click on a day or Enter on the selected day picks it.
    connect(calendar, &QCalendarWidget::clicked, this, &DateEdit::choose);
    connect(calendar, &QCalendarWidget::activated, this, &DateEdit::choose);
    m_popup = popup;

    popup->adjustSize();
    QPoint below = mapToGlobal(QPoint(0, height()));
    if (const QScreen *shown = screen()) {
        const QRect room = shown->availableGeometry();
        // When the popup would pass the screen's bottom, it goes above the field instead.
        if (below.y() + popup->height() > room.bottom())
            below.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
        // Example: screen right 1919, popup 300 wide, field at x 1800 gives x 1619; qMax keeps a
        // popup wider than the screen at the left edge.
        below.setX(qBound(room.left(), below.x(), qMax(room.left(), room.right() - popup->width())));
    }
    popup->move(below);
    popup->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

void DateEdit::choose(const QDate &date)
{
    setDate(date);
    // Closing deletes the popup, as it was made with WA_DeleteOnClose.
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
        // Parsed in the English locale, as the text is shown; ISO "yyyy-MM-dd" is tried only when
        // the display format fails.
        typed = dateLocale().toDate(trimmed, m_format);
        if (!typed.isValid())
            typed = QDate::fromString(trimmed, Qt::ISODate);
        // Example: a half-typed "05-0" names no date, so m_date stays until the text is complete.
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
    // Skipping equal text avoids a needless textChanged and a reset of the cursor.
    if (m_edit->text() == text)
        return;
    // Without the flag, a format that drops part of the date, such as "dd MMM", would parse back
    // to another date and overwrite m_date.
    m_showing = true;
    m_edit->setText(text);
    m_showing = false;
}

}  // namespace ferrowin::ui
