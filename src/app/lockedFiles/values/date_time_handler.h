#pragma once

#include "app/dataModels/date_time_value.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace ferrowin {

// The texts people see and the texts forms and filters send, made from the server's
// date-times. Month names and the AM/PM marks are English whatever the language.
//
// Reading a text: it is read from its start ("yyyy-MM-dd", or "yyyy-MM-dd HH:mm:ss"
// with a blank or "T" before the time); what follows the last field (a fraction, a zone
// mark) is ignored. A date with a time is universal time and is shown in local time.
// A text that is a date alone ("y-MM-dd") is a calendar date: it keeps its day in
// every zone. A text that does not read, or names a day or time that does not exist,
// stands for the current moment.

// Today's local date as "y-MM-dd".
QString myTodayDate();
// The value's own date as "y-MM-dd".
QString myDateForInput(const DateTimeValue &date);
// The local date-time of a "yyyy-MM-dd HH:mm:ss" text.
DateTimeValue myNowDateTimeForInput(const QString &text);
// Local midnight of the date at the start of the text.
DateTimeValue myNowDateForFilter(const QString &text);
// "dd-MMM-y h:mm a" of the local date-time of a "yyyy-MM-dd HH:mm:ss" text.
QString myNowDateTimeForUser(const QString &text);
// The date at the start of the text as "dd-MMM-y", "y", "MMM" or "dd"; a time after
// the date is ignored.
QString myNowDateForUser(const QString &text);
QString myNowOnlyYearForUser(const QString &text);
QString myNowOnlyMonthForUser(const QString &text);
QString myNowOnlyDateForUser(const QString &text);
// How the date pickers show a date: "ddd, dd-MM-yyyy" in Qt's terms ("Thu, 17-12-2026").
inline const QString kPickerDateFormat = QStringLiteral("ddd, dd-MM-yyyy");
// The date at the start of the text as the date pickers show it.
QString myNowDateForPicker(const QString &text);

// The creation moment held in a record id's first eight hexadecimal digits (seconds
// since 1970 universal time), in local time, as "h:mm:ss a" or "dd-MMM-y".
QString mongoIdTime(const QString &id);
QString mongoIdDate(const QString &id);

// Calendar days from from's date to to's date, each the value's own date (a universal
// value its universal date); negative when to's date is earlier. A change of daylight
// saving time in between does not change the count.
int daysBetween(const DateTimeValue &from, const DateTimeValue &to);
// The whole years from the value's own date to today's local date: the years part of
// their calendar difference (a birthday later this year is not yet counted).
int yearsUntilToday(const DateTimeValue &date);
// The same up to the given day: for many values at once, as reading today's date asks the
// system for its time zone every time.
int yearsUntil(const DateTimeValue &date, QDate day);
// Whether the value's own date is after today's local date.
bool myCheckOnlyDateAfter(const DateTimeValue &date);
// The first and the last day of a picked range as "y-MM-dd".
QStringList dateFromRangePicker(QDate start, QDate end);

// The current local moment.
DateTimeValue currentDateTime();

}  // namespace ferrowin
