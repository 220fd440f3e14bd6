/*
 * Checks the date and time helpers: the texts shown to the user, DateTimeValue values read for
 * inputs and filters, dates and times from record ids, and calendar day counts. The texts expected
 * after a zone conversion are known only for Kolkata and New York, so the tests that need them
 * look up the system zone and skip anywhere else. Any text that cannot be read stands for the
 * current moment, so those results are compared with the clock read just before and just after the
 * call. The suites that depend on the zone carry the timezone label.
 */
#include "app/lockedFiles/values/date_time_handler.h"
#include "support/ctest_labels.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <functional>

using ferrowin::DateTimeValue;

namespace {

// The tests run in India and once more in New York, west of universal time.
enum class Zone { Kolkata, NewYork };

// Any system zone other than the two known ids gives no value, and the tests that need a zone
// skip.
std::optional<Zone> testZone()
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (id == "Asia/Kolkata")
        return Zone::Kolkata;
    if (id == "America/New_York")
        return Zone::NewYork;
    return std::nullopt;
}

// The macro declares the local `zone` that the test body reads later through *zone, so it has to
// come first in the test; GTEST_SKIP returns from the test when no zone is known.
#define REQUIRE_TEST_ZONE()                                                                                            \
    const std::optional<Zone> zone = testZone();                                                                       \
    if (!zone)                                                                                                         \
    GTEST_SKIP() << "expected texts are known for Asia/Kolkata and America/New_York only, not "                        \
                 << QTimeZone::systemTimeZoneId().toStdString()

// The result of fromFields is dereferenced unchecked, so callers pass only valid fields;
// milliseconds are always zero.
DateTimeValue local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return *DateTimeValue::fromFields(y, mo, d, h, mi, s, 0, DateTimeValue::Zone::Local);
}

DateTimeValue utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return *DateTimeValue::fromFields(y, mo, d, h, mi, s, 0, DateTimeValue::Zone::Utc);
}

// What a helper gives for "now" is one of the texts the clock showed around the call.
void expectNowText(const std::function<QString()> &helper, const std::function<QString(const QDateTime &)> &nowText,
                   const char *input)
{
    // Sampling the clock on both sides of the call lets the check pass even when a minute or a day
    // turns over during the call.
    const QString before = nowText(QDateTime::currentDateTime());
    const QString shown = helper();
    const QString after = nowText(QDateTime::currentDateTime());
    EXPECT_TRUE(shown == before || shown == after) << input << ": " << shown.toStdString();
}

// A fixed US English locale keeps month abbreviations and AM/PM the same on every machine.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

}  // namespace

FERROWIN_SUITE_LABEL(DateTimeHandlerDateTexts, timezone);

TEST(DateTimeHandlerDateTexts, UniversalDateTimesAreShownInLocalTime)
{
    REQUIRE_TEST_ZONE();
    const struct {
        const char *text;
        const char *kolkata;
        const char *newYork;
    } cases[] = {
        {"2024-03-05 18:30:00.000Z", "06-Mar-2024 12:00 AM", "05-Mar-2024 1:30 PM"},
        {"2024-07-01 09:05:07.123456Z", "01-Jul-2024 2:35 PM", "01-Jul-2024 5:05 AM"},
        {"2024-07-01T09:05:07Z", "01-Jul-2024 2:35 PM", "01-Jul-2024 5:05 AM"},
        {"2024-01-01 00:00:00", "01-Jan-2024 5:30 AM", "31-Dec-2023 7:00 PM"},
        // A date alone is a calendar date: midnight of that day, in every zone.
        {"2024-03-05", "05-Mar-2024 12:00 AM", "05-Mar-2024 12:00 AM"},
    };
    for (const auto &c : cases) {
        // For example 18:30Z plus 5:30 in Kolkata is 12:00 AM on 6 March, while New York in early
        // March is 5 hours behind, giving 1:30 PM on 5 March. The text without a Z is read as
        // universal too, so Kolkata shows 5:30 AM and New York the evening before.
        const char *expected = *zone == Zone::Kolkata ? c.kolkata : c.newYork;
        EXPECT_EQ(ferrowin::myNowDateTimeForUser(QString::fromLatin1(c.text)), expected) << c.text;
    }
}

// No zone is needed, because the date comes from the start of the text: 23:59:59Z on 5 March stays
// 05 even where the local time is already the 6th, and the unpadded "2024-3-5" still reads.
TEST(DateTimeHandlerDateTexts, DateAtTheStartIsShownAsItsCalendarDay)
{
    const struct {
        const char *text;
        const char *date, *year, *month, *day;
    } cases[] = {
        {"2024-03-05", "05-Mar-2024", "2024", "Mar", "05"},
        {"2023-12-31", "31-Dec-2023", "2023", "Dec", "31"},
        {"2024-03-05 23:59:59.000Z", "05-Mar-2024", "2024", "Mar", "05"},
        {"2024-02-29T00:00:00.000Z", "29-Feb-2024", "2024", "Feb", "29"},
        {"2024-3-5", "05-Mar-2024", "2024", "Mar", "05"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ferrowin::myNowDateForUser(text), c.date) << c.text;
        EXPECT_EQ(ferrowin::myNowOnlyYearForUser(text), c.year) << c.text;
        EXPECT_EQ(ferrowin::myNowOnlyMonthForUser(text), c.month) << c.text;
        EXPECT_EQ(ferrowin::myNowOnlyDateForUser(text), c.day) << c.text;
    }
}

TEST(DateTimeHandlerDateTexts, TextsThatDoNotReadStandForNow)
{
    // The unreadable texts include impossible calendar dates (29 February in 2023, 31 April), hour
    // 24, minute 61, a time without seconds, other separators and orders, and a two-digit year.
    const char *unreadable[] = {"",
                                "null",
                                "05-03-2024",
                                "2024/03/05",
                                "2024-13-01",
                                "2023-02-29",
                                "2024-04-31 10:00:00",
                                "2024-03-05 24:00:00",
                                "2024-03-05 10:61:00",
                                "2024-03-05 10:00",
                                "24-03-05"};
    const auto dateText = [](const QDateTime &now) { return kEnglish.toString(now.date(), "dd-MMM-yyyy"); };
    for (const char *input : unreadable) {
        const QString text = QString::fromLatin1(input);
        expectNowText([&] { return ferrowin::myNowDateTimeForUser(text); },
                      [](const QDateTime &now) { return kEnglish.toString(now, "dd-MMM-yyyy h:mm AP"); }, input);
        // Only the first 16 characters, "yyyy-MM-dd HH:mm", are compared, so the seconds of the
        // value never matter.
        expectNowText([&] { return ferrowin::myNowDateTimeForInput(text).toStandardText().left(16); },
                      [](const QDateTime &now) { return now.toString("yyyy-MM-dd HH:mm"); }, input);
    }
    // Date readers need only the date at the start.
    for (const char *input : {"", "null", "05-03-2024", "2024-13-01", "2023-02-29", "24-03-05"}) {
        const QString text = QString::fromLatin1(input);
        expectNowText([&] { return ferrowin::myNowDateForUser(text); }, dateText, input);
        expectNowText([&] { return ferrowin::myNowOnlyYearForUser(text); },
                      [](const QDateTime &now) { return now.toString("yyyy"); }, input);
        expectNowText([&] { return ferrowin::myNowOnlyMonthForUser(text); },
                      [](const QDateTime &now) { return kEnglish.toString(now.date(), "MMM"); }, input);
        expectNowText([&] { return ferrowin::myNowOnlyDateForUser(text); },
                      [](const QDateTime &now) { return now.toString("dd"); }, input);
        expectNowText([&] { return ferrowin::myNowDateForFilter(text).toStandardText().left(16); },
                      [](const QDateTime &now) { return now.toString("yyyy-MM-dd HH:mm"); }, input);
    }
}

FERROWIN_SUITE_LABEL(DateTimeHandlerDateValues, timezone);

TEST(DateTimeHandlerDateValues, InputAndFilterValuesAreLocal)
{
    REQUIRE_TEST_ZONE();
    // The universal text comes back as a local value with its fraction gone: midnight on 6 March
    // in Kolkata, 1:30 PM on 5 March in New York.
    const DateTimeValue read = ferrowin::myNowDateTimeForInput(QStringLiteral("2024-03-05 18:30:00.123456Z"));
    EXPECT_FALSE(read.isUtc());
    EXPECT_EQ(read, *zone == Zone::Kolkata ? local(2024, 3, 6, 0, 0, 0) : local(2024, 3, 5, 13, 30, 0));

    // A filter date is local midnight of the same calendar day, west of universal time too.
    for (const char *text : {"2024-03-05", "2024-03-05 22:00:00.000Z"})
        EXPECT_EQ(ferrowin::myNowDateForFilter(QString::fromLatin1(text)), local(2024, 3, 5)) << text;

    // A universal value gives its own date, 5 March, and is not moved into local time first.
    EXPECT_EQ(ferrowin::myDateForInput(utc(2024, 3, 5, 23, 30)), "2024-03-05");
    EXPECT_EQ(ferrowin::myDateForInput(local(2024, 3, 6, 0, 15)), "2024-03-06");
    EXPECT_EQ(ferrowin::myTodayDate(), QDate::currentDate().toString("yyyy-MM-dd"));
    // The range picker gives both ends as yyyy-MM-dd texts, in the order start then end.
    EXPECT_EQ(ferrowin::dateFromRangePicker(QDate(2024, 3, 1), QDate(2024, 3, 31)),
              (QStringList{"2024-03-01", "2024-03-31"}));
}

TEST(DateTimeHandlerDateTexts, RecordIdsGiveTheirCreationMoment)
{
    REQUIRE_TEST_ZONE();
    // 0x65e764a8 seconds: 2024-03-05 18:30:00 universal time.
    const QString id = QStringLiteral("65e764a8f1d2c3b4a5968778");
    EXPECT_EQ(ferrowin::mongoIdDate(id), *zone == Zone::Kolkata ? "06-Mar-2024" : "05-Mar-2024");
    EXPECT_EQ(ferrowin::mongoIdTime(id), *zone == Zone::Kolkata ? "12:00:00 AM" : "1:30:00 PM");
    // An id of only eight hex digits still gives a time; the bad ids below, with seven digits, a
    // dash, a 0x prefix or letters that are not hex, give the current moment instead.
    EXPECT_EQ(ferrowin::mongoIdTime(QStringLiteral("66827143")), *zone == Zone::Kolkata ? "2:35:07 PM" : "5:05:07 AM");

    for (const char *bad : {"", "65e764a", "65e7-4a8f1d2c3b4a5968778", "0x65e764a8", "zze764a8f1d2c3b4a5968778"}) {
        const QString text = QString::fromLatin1(bad);
        expectNowText([&] { return ferrowin::mongoIdDate(text); },
                      [](const QDateTime &now) { return kEnglish.toString(now.date(), "dd-MMM-yyyy"); }, bad);
        expectNowText([&] { return ferrowin::mongoIdTime(text); },
                      [](const QDateTime &now) { return kEnglish.toString(now.time(), "h:mm:ss AP"); }, bad);
    }
}

FERROWIN_SUITE_LABEL(DateTimeHandlerDateCounts, timezone);

// Every case counts calendar dates and ignores the hours between them: 9 March at noon to 11 March
// is less than 48 hours across the New York spring change, yet gives 2. Each value counts by its
// own date, so a local and a universal value both on 5 March give 0. 31 December 2023 to 1 March
// 2024 is 31 + 29 + 1 = 61, and the leap day makes the subscription year 366. The count is
// negative when the end date is the earlier one.
TEST(DateTimeHandlerDateCounts, DaysBetweenCountsCalendarDays)
{
    const struct {
        const char *what;
        DateTimeValue from, to;
        int days;
    } cases[] = {
        {"same day, other times", local(2024, 3, 5, 0, 1), local(2024, 3, 5, 23, 59), 0},
        {"to tomorrow", local(2024, 3, 5, 23, 59), local(2024, 3, 6, 0, 0), 1},
        {"from tomorrow", local(2024, 3, 6, 0, 0), local(2024, 3, 5, 23, 59), -1},
        {"over the spring change of New York", local(2024, 3, 9, 12), local(2024, 3, 11), 2},
        {"over the autumn change of New York", local(2024, 11, 2), local(2024, 11, 4, 23), 2},
        {"universal values by their own date", utc(2024, 3, 5, 23, 30), utc(2024, 3, 6, 0, 10), 1},
        {"a local and a universal value", local(2024, 3, 5, 23, 0), utc(2024, 3, 5, 1, 0), 0},
        {"over a leap day", local(2023, 12, 31), local(2024, 3, 1), 61},
        {"a year of subscription", utc(2024, 1, 15), utc(2025, 1, 15), 366},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ferrowin::daysBetween(c.from, c.to), c.days) << c.what;
}

TEST(DateTimeHandlerDateCounts, OnlyALaterCalendarDayIsAfterToday)
{
    // Today is read once, and every case below is built from it.
    const QDate today = QDate::currentDate();
    const auto on = [](QDate day, int h, int mi, DateTimeValue::Zone z) {
        return *DateTimeValue::fromFields(day.year(), day.month(), day.day(), h, mi, 0, 0, z);
    };
    EXPECT_FALSE(ferrowin::myCheckOnlyDateAfter(on(today, 23, 59, DateTimeValue::Zone::Local)));
    EXPECT_FALSE(ferrowin::myCheckOnlyDateAfter(on(today.addDays(-1), 23, 59, DateTimeValue::Zone::Local)));
    EXPECT_TRUE(ferrowin::myCheckOnlyDateAfter(on(today.addDays(1), 0, 0, DateTimeValue::Zone::Local)));
    // A universal value on tomorrow's date counts as after today, whatever the hour.
    EXPECT_TRUE(ferrowin::myCheckOnlyDateAfter(on(today.addDays(1), 23, 0, DateTimeValue::Zone::Utc)));
    // The current moment itself falls on today, so it is not after today.
    EXPECT_FALSE(ferrowin::myCheckOnlyDateAfter(ferrowin::currentDateTime()));
}
