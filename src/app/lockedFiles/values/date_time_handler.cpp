/*
 * Turns date texts and record ids into local date-time values, and those values into the fixed
 * texts that input fields, pickers and user views show. Reading goes through small readers that
 * advance a shared position, so each one starts where the last stopped. A text that does not read
 * falls back to today or to the current moment, both taken from the timer facility. A record id
 * gives the moment it was made, read from its first eight hexadecimal digits as seconds since the
 * epoch. Day counts and ages compare calendar dates only.
 */
#include "app/lockedFiles/values/date_time_handler.h"

#include "platform/services/timers.h"

#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <optional>

namespace ferrowin {
namespace {

// English names and markers, whatever language the user chose.
const QLocale &english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// The output patterns; Qt's "yyyy" is the full year and "AP" the capital AM/PM mark.
QString inputDateText(QDate date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}
QString userDateText(QDate date)
{
    // Month names come from the English locale whatever the user chose, so 7 March 2024 shows as
    // 07-Mar-2024.
    return english().toString(date, QStringLiteral("dd-MMM-yyyy"));
}
QString userDateTimeText(const DateTimeValue &value)
{
    const QTime time(value.hour(), value.minute(), value.second());
    return userDateText(value.date()) + u' ' + english().toString(time, QStringLiteral("h:mm AP"));
}
QString userTimeText(const DateTimeValue &value)
{
    return english().toString(QTime(value.hour(), value.minute(), value.second()), QStringLiteral("h:mm:ss AP"));
}

DateTimeValue localValueOf(const QDateTime &moment)
{
    return *DateTimeValue::fromQDateTime(moment.toLocalTime());
}

// Reads digits at `at` into `number`: exactly `count` of them, or 1 to `count` when
// `upTo` is set.
bool readNumber(QStringView text, qsizetype &at, int count, bool upTo, int &number)
{
    number = 0;
    int read = 0;
    // Reading stops after `count` digits even if more follow, so "2024-03-071" reads day 07 and
    // leaves "1" at `at`.
    while (read < count && at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        number = number * 10 + (text[at].unicode() - u'0');
        ++at;
        ++read;
    }
    // With `upTo`, one digit is enough: "2024-3-7" reads month 3 and day 7. Without it the year
    // needs exactly four digits, so "24-03-07" fails.
    return upTo ? read > 0 : read == count;
}

bool readMark(QStringView text, qsizetype &at, QChar mark)
{
    if (at >= text.size() || text[at] != mark)
        return false;
    ++at;
    return true;
}

// "yyyy-MM-dd" at the start of the text; `at` ends after it.
std::optional<QDate> readDate(QStringView text, qsizetype &at)
{
    int year = 0, month = 0, day = 0;
    if (!readNumber(text, at, 4, false, year) || !readMark(text, at, u'-') || !readNumber(text, at, 2, true, month)
        || !readMark(text, at, u'-') || !readNumber(text, at, 2, true, day))
        return std::nullopt;
    const QDate date(year, month, day);
    // Out-of-range parts are refused here, as in month 13 or 2023-02-29.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDate> readLeadingDate(const QString &text)
{
    qsizetype at = 0;
    return readDate(text, at);
}

// A "yyyy-MM-dd HH:mm:ss" text as a local value: universal time converted, or a date
// alone as its own local midnight.
std::optional<DateTimeValue> readDateTime(const QString &text)
{
    qsizetype at = 0;
    const std::optional<QDate> date = readDate(text, at);
    if (!date)
        return std::nullopt;
    // A date with nothing after it becomes that day's local midnight.
    if (at == text.size())
        return DateTimeValue::fromDate(*date, DateTimeValue::Zone::Local);
    // Any text after the date must begin with a blank or a 'T'; a trailing extra digit such as
    // "2024-03-071" fails at this point.
    if (!readMark(text, at, u' ') && !readMark(text, at, u'T'))
        return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (!readNumber(text, at, 2, true, hour) || !readMark(text, at, u':') || !readNumber(text, at, 2, true, minute)
        || !readMark(text, at, u':') || !readNumber(text, at, 2, true, second))
        return std::nullopt;
    const QTime time(hour, minute, second);
    if (!time.isValid())
        return std::nullopt;
    // The time is read as universal time and then converted: in a zone at UTC+5, "2024-01-01
    // 20:00:00" becomes 01:00 on 2 January.
    return localValueOf(QDateTime(*date, time, Qt::UTC));
}

// The moment a record id was made, from its first eight hexadecimal digits.
std::optional<DateTimeValue> readIdTime(const QString &id)
{
    if (id.size() < 8)
        return std::nullopt;
    qint64 seconds = 0;
    for (QChar c : QStringView(id).first(8)) {
        // Lowercasing first lets uppercase hexadecimal digits read too. Eight digits stay below
        // 16^8 seconds, so the qint64 cannot overflow.
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (digit < 0)
            return std::nullopt;
        seconds = seconds * 16 + digit;
    }
    return localValueOf(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
}

// Today and now as the timer facility tells them, so that they agree with its midnight.
QDate today()
{
    return services::Timers::now().date();
}

QDate dateOrToday(const QString &text)
{
    return readLeadingDate(text).value_or(today());
}

}  // namespace

DateTimeValue currentDateTime()
{
    return localValueOf(services::Timers::now());
}

QString myTodayDate()
{
    return inputDateText(today());
}

QString myDateForInput(const DateTimeValue &date)
{
    return inputDateText(date.date());
}

DateTimeValue myNowDateTimeForInput(const QString &text)
{
    return readDateTime(text).value_or(currentDateTime());
}

DateTimeValue myNowDateForFilter(const QString &text)
{
    // Only the leading date counts: "2024-03-07 10:00:00" filters from local midnight of 7 March.
    if (const std::optional<QDate> date = readLeadingDate(text))
        return *DateTimeValue::fromDate(*date, DateTimeValue::Zone::Local);
    return currentDateTime();
}

QString myNowDateTimeForUser(const QString &text)
{
    return userDateTimeText(myNowDateTimeForInput(text));
}

QString myNowDateForUser(const QString &text)
{
    return userDateText(dateOrToday(text));
}

QString myNowDateForPicker(const QString &text)
{
    return english().toString(dateOrToday(text), kPickerDateFormat);
}

QString myNowOnlyYearForUser(const QString &text)
{
    return dateOrToday(text).toString(QStringLiteral("yyyy"));
}

QString myNowOnlyMonthForUser(const QString &text)
{
    return english().toString(dateOrToday(text), QStringLiteral("MMM"));
}

QString myNowOnlyDateForUser(const QString &text)
{
    return dateOrToday(text).toString(QStringLiteral("dd"));
}

QString mongoIdTime(const QString &id)
{
    return userTimeText(readIdTime(id).value_or(currentDateTime()));
}

QString mongoIdDate(const QString &id)
{
    return userDateText(readIdTime(id).value_or(currentDateTime()).date());
}

int daysBetween(const DateTimeValue &from, const DateTimeValue &to)
{
    // Times are ignored: 23:59 to 00:01 on the next day counts as 1. The count is negative when
    // `to` comes first.
    return static_cast<int>(from.date().daysTo(to.date()));
}

int yearsUntilToday(const DateTimeValue &date)
{
    return yearsUntil(date, today());
}

int yearsUntil(const DateTimeValue &date, QDate to)
{
    const QDate from = date.date();
    int years = to.year() - from.year();
    // A year is taken off until the month and day have come round: from 2000-06-15 to 2024-06-14
    // gives 23, and to 2024-06-15 gives 24.
    if (to.month() < from.month() || (to.month() == from.month() && to.day() < from.day()))
        --years;
    return years;
}

bool myCheckOnlyDateAfter(const DateTimeValue &date)
{
    // The comparison is strict, so today's own date gives false.
    return date.date() > today();
}

QStringList dateFromRangePicker(QDate start, QDate end)
{
    return {inputDateText(start), inputDateText(end)};
}

}  // namespace ferrowin
