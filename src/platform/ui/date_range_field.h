#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QWidget>

class QDialog;
class QLabel;
class QPushButton;

namespace ferrowin::ui {

// A labelled button showing a range of days ("dd-MM-yyyy - dd-MM-yyyy"); pressing it
// opens a calendar of the first and the last day, without blocking the event loop.
// "OK" chooses the range shown there; "Cancel" or closing changes nothing.
class DateRangeField : public QWidget {
    Q_OBJECT
public:
    DateRangeField(const QString &name, const QString &caption, QWidget *parent = nullptr);

    // The days the calendar offers.
    void setBounds(QDate firstDate, QDate lastDate);
    // Shows a range without announcing it.
    void setRange(QDate first, QDate last);
    QDate first() const { return m_first; }
    QDate last() const { return m_last; }
    QPushButton *button() const { return m_button; }
    // The open calendar, nullptr while none is open.
    QDialog *calendar() const { return m_dialog; }

    // Takes a range as the calendar's "OK" does: shows it and announces it. A range whose
    // last day is before its first is put in order.
    void choose(QDate first, QDate last);

signals:
    void rangeChosen(QDate first, QDate last);

private:
    void openCalendar();
    void showRange();

    QLabel *m_caption;
    QPushButton *m_button;
    QDate m_first;
    QDate m_last;
    QDate m_firstDate{1970, 1, 1};
    QDate m_lastDate{2030, 1, 1};
    QPointer<QDialog> m_dialog;
};

}  // namespace ferrowin::ui
