#pragma once

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

namespace ferrowin::ui {

// The look every calendar of the program has: weekends in the weekdays' colour (not red
// on the header's colour), and the days outside its range drawn faint, as the days it
// refuses.
void styleCalendar(QCalendarWidget *calendar);
// What a keyboard and a screen reader need of every calendar of the program: after the
// days, Tab stops at the month's arrows and choosers in the order they stand (previous
// month, month, year, next month), each saying what it does; the choosers also say the
// month and the year shown.
void openCalendarToKeys(QCalendarWidget *calendar);
// Every calendar made from now on reads each of its days by its whole date ("Wednesday 16
// December 2026") and says which cannot be chosen. Called before a calendar is made, as
// a reader may ask about it while it is built.
void readCalendarDaysAsDates();

// A calendar date, or none. The date shows in a display format and is picked from a
// calendar that opens beside the field, limited to a first and a last date; it can also
// be typed in the display format (or as "yyyy-MM-dd"), so text set through the
// accessibility interface counts as well. Typed text that names no date within the
// limits leaves the date as it was and is put back to it when the field loses the focus.
// Emptying the text takes the date away.
class DateEdit : public QWidget {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    QDate date() const { return m_date; }
    // A date outside the limits, or a null date, leaves the field empty.
    void setDate(const QDate &date);

    // A Qt date format ("ddd, dd-MM-yyyy"); weekday and month names are English.
    void setDisplayFormat(const QString &format);
    QString displayFormat() const { return m_format; }
    // Null limits leave that side open.
    void setDateRange(const QDate &first, const QDate &last);
    QDate firstDate() const { return m_first; }
    QDate lastDate() const { return m_last; }
    void setPlaceholderText(const QString &text);
    void setPickerIcon(const QIcon &icon);

    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *pickerButton() const { return m_pick; }
    // The calendar while it is open, or null.
    QCalendarWidget *calendar() const;

    // The text the field shows for a date.
    QString textOf(const QDate &date) const;

public slots:
    // Opens the calendar on the date (today, brought within the limits, when none).
    void openCalendar();

signals:
    // Every change of the date, whoever made it.
    void dateChanged(const QDate &date);

private:
    void textEdited(const QString &text);
    void choose(const QDate &date);
    bool withinLimits(const QDate &date) const;
    void showDate();

    QLineEdit *m_edit;
    QToolButton *m_pick;
    QPointer<QFrame> m_popup;
    QDate m_date;
    QDate m_first;
    QDate m_last;
    QString m_format = QStringLiteral("dd-MM-yyyy");
    bool m_showing = false;
};

}  // namespace ferrowin::ui
