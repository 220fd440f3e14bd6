#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Instants are milliseconds since the epoch; stored date-times are their ISO-8601 text in UTC
// ("2024-03-05T18:30:00.000Z"), so that comparing two stored texts compares the instants.
namespace standin::dates {

struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    auto operator<=>(const CalendarDate &) const = default;
};

std::int64_t nowMs();
std::string toIso(std::int64_t ms);
// Reads "y-MM-dd" (midnight UTC) and ISO-8601 date-times with an optional fraction and zone
// ("Z", "+05:30"; none means UTC).
std::optional<std::int64_t> parse(std::string_view text);
// True for a date without a time part: "2024-03-05".
bool isDateOnly(std::string_view text);
std::optional<CalendarDate> parseDateOnly(std::string_view text);

CalendarDate utcDate(std::int64_t ms);
std::string toText(const CalendarDate &date);
std::int64_t midnightUtc(const CalendarDate &date);
// The calendar date of this machine's time zone at the given instant: the club's "today".
CalendarDate localDate(std::int64_t ms);
CalendarDate addDays(const CalendarDate &date, int days);
CalendarDate addMonths(const CalendarDate &date, int months);
int daysBetween(const CalendarDate &from, const CalendarDate &to);

}  // namespace standin::dates
