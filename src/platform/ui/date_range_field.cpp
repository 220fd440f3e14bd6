/*
 * Shows a date range as a caption and a button, and lets the user pick a new range from two
 * calendars in a dialog. The bounds given by setBounds limit both calendars; the range given by
 * setRange or chosen in the dialog is what the button shows. OK passes both selections to choose,
 * which orders them, shows them and emits rangeChosen; Cancel leaves the range as it was.
 */
#include "platform/ui/date_range_field.h"

#include "platform/ui/date_edit.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace ferrowin::ui {
namespace {

const QString kShownForm = QStringLiteral("dd-MM-yyyy");

}  // namespace

DateRangeField::DateRangeField(const QString &name, const QString &caption, QWidget *parent)
    : QWidget(parent), m_caption(new QLabel(caption, this)), m_button(new QPushButton(this))
{
    // Called before any calendar is made here, so the dialog's calendars read their days as whole
    // dates.
    readCalendarDaysAsDates();
    setObjectName(name);
    setAccessibleName(caption);
    m_caption->setTextFormat(Qt::PlainText);
    m_button->setObjectName(name + QStringLiteral("Button"));
    m_button->setAccessibleName(caption);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_caption);
    column->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &DateRangeField::openCalendar);
    // With no range yet, the button shows "-".
    showRange();
}

// Changes neither the range nor the button's text; the bounds only apply to the next dialog.
void DateRangeField::setBounds(QDate firstDate, QDate lastDate)
{
    m_firstDate = firstDate;
    m_lastDate = lastDate;
}

void DateRangeField::setRange(QDate first, QDate last)
{
    m_first = first;
    m_last = last;
    showRange();
}

void DateRangeField::choose(QDate first, QDate last)
{
    // Example: a first of the 20th and a last of the 5th become the 5th to the 20th; a null end is
    // never swapped.
    if (first.isValid() && last.isValid() && last < first)
        std::swap(first, last);
    setRange(first, last);
    // Emitted on every OK, even when the range is unchanged.
    emit rangeChosen(first, last);
}

void DateRangeField::showRange()
{
    // A fixed numeric form, independent of any DateEdit's display format.
    m_button->setText(m_first.isValid() && m_last.isValid()
                          ? m_first.toString(kShownForm) + QStringLiteral(" - ") + m_last.toString(kShownForm)
                          : QStringLiteral("-"));
}

void DateRangeField::openCalendar()
{
    // A dialog already held in m_dialog is not opened a second time.
    if (m_dialog)
        return;
    auto *dialog = new QDialog(this);
    m_dialog = dialog;
    dialog->setObjectName(objectName() + QStringLiteral("Calendar"));
    dialog->setWindowTitle(m_caption->text());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *grid = new QGridLayout(dialog);
    auto *from = new QCalendarWidget(dialog);
    auto *to = new QCalendarWidget(dialog);
    from->setObjectName(QStringLiteral("firstDay"));
    to->setObjectName(QStringLiteral("lastDay"));
    for (QCalendarWidget *calendar : {from, to})
        calendar->setDateRange(m_firstDate, m_lastDate);
    from->setSelectedDate(m_first.isValid() ? m_first : QDate::currentDate());
    to->setSelectedDate(m_last.isValid() ? m_last : QDate::currentDate());
    for (QCalendarWidget *calendar : {from, to}) {
        styleCalendar(calendar);
        openCalendarToKeys(calendar);
    }
    grid->addWidget(new QLabel(QStringLiteral("From"), dialog), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("To"), dialog), 0, 1);
    grid->addWidget(from, 1, 0);
    grid->addWidget(to, 1, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    grid->addWidget(buttons, 2, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Reads both calendars' selections when the dialog is accepted; choose puts them in order.
    connect(dialog, &QDialog::accepted, this, [this, from, to] { choose(from->selectedDate(), to->selectedDate()); });
    // open shows the dialog window-modal and returns at once; the result arrives through accepted.
    dialog->open();
}

}  // namespace ferrowin::ui
