/*
 * Converts between epoch milliseconds, calendar dates and ISO-8601 text; only localDate uses the C
 * library's time zone. Day counts since 1970 go through daysFromCivil and civilFromDays. A small
 * Cursor walks the text for parse and parseDateOnly and checks each digit group's range as it is
 * read. Conversions from milliseconds floor toward earlier days, so instants before 1970 land on
 * the right date. Month arithmetic clamps the day to the length of the target month.
 */
#include "dates.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace standin::dates {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(int y, int m, int d)
{
    // Counts years from March so that the leap day falls at the end of the year; January and
    // February belong to the previous year. Trace for 1970-01-01: y becomes 1969, era 4, yoe 369,
    // doy 306, doe 135080, and 4·146097 + 135080 − 719468 = 0.
    y -= m <= 2;
    // Floor division for negative years, so era is the 400-year cycle that holds y.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CalendarDate civilFromDays(std::int64_t z)
{
    // Moves the origin to 0000-03-01, undoing the offset subtracted in daysFromCivil.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March (0) to February (11); January and February then move into the
    // following civil year below.
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    return {y, m, d};
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2024 and 2000 are leap years, 1900 is not. month must be 1 to 12 because it
    // indexes days.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

struct Cursor {
    std::string_view text;
    std::size_t at = 0;
    bool done() const { return at == text.size(); }
    bool take(char c)
    {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    std::optional<int> digits(std::size_t count)
    {
        // Fails without moving the cursor when fewer than count characters remain or any of them
        // is not a digit.
        if (text.size() - at < count)
            return std::nullopt;
        int value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const char c = text[at + i];
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        at += count;
        return value;
    }
};

std::optional<CalendarDate> readDate(Cursor &cursor)
{
    const auto year = cursor.digits(4);
    if (!year || !cursor.take('-'))
        return std::nullopt;
    const auto month = cursor.digits(2);
    if (!month || !cursor.take('-'))
        return std::nullopt;
    const auto day = cursor.digits(2);
    // The month bounds are tested before daysInMonth, which indexes by month; "2023-02-29" is
    // refused and "2024-02-29" is accepted.
    if (!day || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month))
        return std::nullopt;
    return CalendarDate{*year, *month, *day};
}

}  // namespace

std::int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string toIso(std::int64_t ms)
{
    // Floors toward earlier days: ms = −1 gives days −1 and rest 86,399,999, printed as
    // 1969-12-31T23:59:59.999Z.
    std::int64_t days = ms / 86'400'000;
    std::int64_t rest = ms % 86'400'000;
    if (rest < 0) {
        rest += 86'400'000;
        --days;
    }
    const CalendarDate date = civilFromDays(days);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", date.year, date.month, date.day,
                  static_cast<int>(rest / 3'600'000), static_cast<int>(rest / 60'000 % 60),
                  static_cast<int>(rest / 1000 % 60), static_cast<int>(rest % 1000));
    return buffer;
}

std::optional<std::int64_t> parse(std::string_view text)
{
    Cursor cursor{text};
    const auto date = readDate(cursor);
    if (!date)
        return std::nullopt;
    std::int64_t ms = midnightUtc(*date);
    if (cursor.done())
        return ms;
    // Either 'T' or a space separates the date from the time; seconds and fraction are optional.
    if (!cursor.take('T') && !cursor.take(' '))
        return std::nullopt;
    const auto hours = cursor.digits(2);
    if (!hours || !cursor.take(':'))
        return std::nullopt;
    const auto minutes = cursor.digits(2);
    if (!minutes || *hours > 23 || *minutes > 59)
        return std::nullopt;
    ms += *hours * 3'600'000LL + *minutes * 60'000LL;
    if (cursor.take(':')) {
        const auto seconds = cursor.digits(2);
        if (!seconds || *seconds > 59)
            return std::nullopt;
        ms += *seconds * 1000LL;
        if (cursor.take('.')) {
            // Fraction digits weigh 100, 10 and 1 ms. From the fourth digit on, scale is 0, so
            // extra digits are read but add nothing: ".1239" adds 123.
            int scale = 100;
            bool any = false;
            while (const auto digit = cursor.digits(1)) {
                ms += *digit * scale;
                scale /= 10;
                any = true;
            }
            if (!any)
                return std::nullopt;
        }
    }
    // With no zone, or with 'Z', the time is UTC; any text after 'Z' refuses the whole input.
    if (cursor.done() || cursor.take('Z'))
        return cursor.done() ? std::optional(ms) : std::nullopt;
    const bool east = cursor.take('+');
    if (!east && !cursor.take('-'))
        return std::nullopt;
    const auto offsetHours = cursor.digits(2);
    if (!offsetHours)
        return std::nullopt;
    // The offset colon is optional and the minutes default to 0, so "+05", "+0530" and "+05:30"
    // are all read.
    cursor.take(':');
    const int offsetMinutes = cursor.digits(2).value_or(0);
    if (!cursor.done())
        return std::nullopt;
    const std::int64_t offset = *offsetHours * 3'600'000LL + offsetMinutes * 60'000LL;
    // A time east of UTC is ahead of it, so its offset is subtracted: 18:30+05:30 becomes 13:00Z.
    return east ? ms - offset : ms + offset;
}

bool isDateOnly(std::string_view text)
{
    return parseDateOnly(text).has_value();
}

std::optional<CalendarDate> parseDateOnly(std::string_view text)
{
    Cursor cursor{text};
    const auto date = readDate(cursor);
    return date && cursor.done() ? date : std::nullopt;
}

CalendarDate utcDate(std::int64_t ms)
{
    std::int64_t days = ms / 86'400'000;
    // The same flooring as in toIso, for instants before the epoch.
    if (ms % 86'400'000 < 0)
        --days;
    return civilFromDays(days);
}

std::string toText(const CalendarDate &date)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

std::int64_t midnightUtc(const CalendarDate &date)
{
    return daysFromCivil(date.year, date.month, date.day) * 86'400'000LL;
}

CalendarDate localDate(std::int64_t ms)
{
    // Truncates to whole seconds before asking the C library for this machine's local date.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

CalendarDate addDays(const CalendarDate &date, int days)
{
    return civilFromDays(daysFromCivil(date.year, date.month, date.day) + days);
}

CalendarDate addMonths(const CalendarDate &date, int months)
{
    // Counts months from year 0 so that carries cross years: 2024-11-30 plus 3 gives index 24301,
    // which is 2025-02, and day 30 clamps to 28.
    const int index = date.year * 12 + (date.month - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    return {year, month, std::min(date.day, daysInMonth(year, month))};
}

int daysBetween(const CalendarDate &from, const CalendarDate &to)
{
    // Positive when to is later than from.
    return static_cast<int>(daysFromCivil(to.year, to.month, to.day) - daysFromCivil(from.year, from.month, from.day));
}

}  // namespace standin::dates
