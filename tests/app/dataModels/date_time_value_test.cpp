#include "app/dataModels/date_time_value.h"
#include "support/ctest_labels.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace ferrowin {
namespace {

struct ParseCase {
    const char *text;
    const char *written;  // nullptr: refused
};

// Written forms do not depend on the local zone: a value without designator stays local
// with its own fields, one with a designator is universal time.
const ParseCase kParseCases[] = {
    {"2024-03-05T18:30:00.000Z", "2024-03-05T18:30:00.000Z"},
    {"2024-03-05", "2024-03-05T00:00:00.000"},
    {"20240305", "2024-03-05T00:00:00.000"},
    {"2024-03-05 18:30", "2024-03-05T18:30:00.000"},
    {"2024-03-05T18", "2024-03-05T18:00:00.000"},
    {"2024-03-05T18Z", "2024-03-05T18:00:00.000Z"},
    {"20240305T183000Z", "2024-03-05T18:30:00.000Z"},
    {"2024-03-05T18:30:00.000z", "2024-03-05T18:30:00.000Z"},
    {"2024-03-05T18:30:00.000 Z", "2024-03-05T18:30:00.000Z"},
    // Texts as long as the server's usual form that are other forms of the grammar.
    {"2024-03-05 18:30:00.000Z", "2024-03-05T18:30:00.000Z"},
    {"2024-03-05T18:30:00.1234", "2024-03-05T18:30:00.123400"},
    {"2024-03-05T23:59:59.999Z", "2024-03-05T23:59:59.999Z"},
    // The server's usual form at the ends of its range and on leap days.
    {"0000-01-01T00:00:00.000Z", "0000-01-01T00:00:00.000Z"},
    {"0000-02-29T00:00:00.000Z", "0000-02-29T00:00:00.000Z"},
    {"0001-01-01T00:00:00.000Z", "0001-01-01T00:00:00.000Z"},
    {"1969-12-31T23:59:59.999Z", "1969-12-31T23:59:59.999Z"},
    {"2000-02-29T12:00:00.000Z", "2000-02-29T12:00:00.000Z"},
    {"9999-12-31T23:59:59.999Z", "9999-12-31T23:59:59.999Z"},
    // Offsets are applied, across day, month and year ends and the leap day.
    {"2024-03-05T18:30:00+05:30", "2024-03-05T13:00:00.000Z"},
    {"2024-03-05T18:30:00.000 +05:30", "2024-03-05T13:00:00.000Z"},
    {"2024-03-05T23:30:00.000-01:00", "2024-03-06T00:30:00.000Z"},
    {"2024-03-01T00:30:00+0100", "2024-02-29T23:30:00.000Z"},
    {"2024-01-01T00:00:00+01", "2023-12-31T23:00:00.000Z"},
    // Fractions to the microsecond; further digits are dropped, not rounded.
    {"2024-03-05T18:30:00.1234567Z", "2024-03-05T18:30:00.123456Z"},
    {"2024-03-05T18:30:00.999999999Z", "2024-03-05T18:30:00.999999Z"},
    {"2024-03-05T18:30:00,5Z", "2024-03-05T18:30:00.500Z"},
    {"2024-03-05T18:30:00.000001", "2024-03-05T18:30:00.000001"},
    // Years beyond four digits and before year 1.
    {"+002024-03-05T00:00:00.000Z", "2024-03-05T00:00:00.000Z"},
    {"+012345-06-07T08:09:10.000Z", "+012345-06-07T08:09:10.000Z"},
    {"-000001-01-01T00:00:00.000Z", "-0001-01-01T00:00:00.000Z"},
    {"0000-01-01T00:00:00Z", "0000-01-01T00:00:00.000Z"},
    {"2024-02-29T12:00:00Z", "2024-02-29T12:00:00.000Z"},
    {"+999999-12-31T23:00:00+01:00", "+999999-12-31T22:00:00.000Z"},
    {"-999999-01-01T00:00:00-01:00", "-999999-01-01T01:00:00.000Z"},
    // Refused.
    {"", nullptr},
    {"2024", nullptr},
    {"2024-3-5", nullptr},
    {"05-03-2024", nullptr},
    {"2024/03/05", nullptr},
    {"2024-03-05x", nullptr},
    {"2024-03-05T", nullptr},
    {"2024-03-05T1", nullptr},
    {"2024-03-05T18:3", nullptr},
    {"2024-03-05T18:30:00.", nullptr},
    {"2024-03-05T18:30:00 ", nullptr},
    {"2024-03-05Z", nullptr},
    {"2024-03-05T18:30:00+5:30", nullptr},
    {"2024-03-05T18:30:00.000ZZ", nullptr},
    {"1234567-01-01", nullptr},
    {"2024-13-05", nullptr},
    {"2024-04-31", nullptr},
    {"2023-02-29", nullptr},
    {"2024-03-05T24:00:00", nullptr},
    {"2024-03-05T18:60", nullptr},
    {"2024-03-05T18:30:60", nullptr},
    // The server's usual form with a field out of range, or one character off.
    {"2023-02-29T00:00:00.000Z", nullptr},
    {"2024-00-05T00:00:00.000Z", nullptr},
    {"2024-03-32T00:00:00.000Z", nullptr},
    {"2024-13-05T00:00:00.000Z", nullptr},
    {"2024-03-00T00:00:00.000Z", nullptr},
    {"2024-04-31T00:00:00.000Z", nullptr},
    {"1900-02-29T00:00:00.000Z", nullptr},
    {"2024-03-05T18:60:00.000Z", nullptr},
    {"2024-03-05T18:30:60.000Z", nullptr},
    {"2024-03-05T24:00:00.000Z", nullptr},
    {"2024-03-05T18:30:00.000X", nullptr},
    {"2024-03-05T18:3a:00.000Z", nullptr},
    // An offset that leads out of the six-digit years.
    {"+999999-12-31T23:30:00-01:00", nullptr},
    {"-999999-01-01T00:30:00+01:00", nullptr},
};

FERROWIN_SUITE_LABEL(DateTimeValueTest, timezone);

TEST(DateTimeValueTest, ParsesTheServerFormsAndWritesThemBack)
{
    for (const ParseCase &c : kParseCases) {
        SCOPED_TRACE(c.text);
        const std::optional<DateTimeValue> value = DateTimeValue::parse(c.text);
        if (c.written == nullptr) {
            EXPECT_FALSE(value.has_value()) << value->toIsoBytes();
            continue;
        }
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->toIsoText(), c.written);
        EXPECT_EQ(DateTimeValue::parse(value->toIsoBytes()), value);
    }
}

TEST(DateTimeValueTest, DateTextComesFromTheValuesOwnFields)
{
    // Late evening in universal time is the next day in India and the same day in New
    // York; the written date is neither's, it is the value's own.
    EXPECT_EQ(DateTimeValue::parse("2024-03-05T23:30:00.000Z")->toDateText(), "2024-03-05");
    EXPECT_EQ(DateTimeValue::parse("2024-03-05T00:30:00.000Z")->toDateText(), "2024-03-05");
    EXPECT_EQ(DateTimeValue::parse("2024-03-05")->toDateText(), "2024-03-05");
    EXPECT_EQ(DateTimeValue::parse("0012-01-02")->toDateText(), "0012-01-02");
    EXPECT_EQ(DateTimeValue::parse("2024-03-05T23:30:00.000Z")->date(), QDate(2024, 3, 5));
    EXPECT_EQ(DateTimeValue::parse("2024-03-05T18:30:00.000Z")->toStandardText(), "2024-03-05 18:30:00.000Z");
    EXPECT_EQ(DateTimeValue::parse("2024-03-05T18:30:00.000250")->toStandardText(), "2024-03-05 18:30:00.000250");
}

TEST(DateTimeValueTest, FieldsOutsideTheCalendarAreRefused)
{
    using Zone = DateTimeValue::Zone;
    EXPECT_TRUE(DateTimeValue::fromFields(2024, 2, 29, 23, 59, 59, 999999, Zone::Utc).has_value());
    EXPECT_FALSE(DateTimeValue::fromFields(2100, 2, 29, 0, 0, 0, 0, Zone::Utc).has_value());
    EXPECT_FALSE(DateTimeValue::fromFields(2024, 1, 1, 0, 0, 0, 1'000'000, Zone::Utc).has_value());
    EXPECT_FALSE(DateTimeValue::fromFields(1'000'000, 1, 1, 0, 0, 0, 0, Zone::Utc).has_value());
    EXPECT_EQ(DateTimeValue::fromFields(-5, 1, 2, 3, 4, 5, 6000, Zone::Local)->toIsoText(), "-0005-01-02T03:04:05.006");
    EXPECT_EQ(DateTimeValue::fromFields(10000, 1, 1, 0, 0, 0, 0, Zone::Utc)->toIsoText(),
              "+010000-01-01T00:00:00.000Z");
}

TEST(DateTimeValueTest, ConvertsToAndFromQDateTime)
{
    const DateTimeValue utc = *DateTimeValue::parse("2024-03-05T18:30:00.123456Z");
    EXPECT_EQ(utc.toQDateTime(), QDateTime(QDate(2024, 3, 5), QTime(18, 30, 0, 123), QTimeZone::utc()));
    EXPECT_EQ(utc.toQDateTime().timeSpec(), Qt::UTC);

    const DateTimeValue local = *DateTimeValue::parse("2024-03-05T10:15:00.000");
    EXPECT_EQ(local.toQDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 15), Qt::LocalTime));
    EXPECT_EQ(DateTimeValue::fromQDateTime(local.toQDateTime()), local);

    const QDateTime withOffset(QDate(2024, 3, 5), QTime(18, 30), QTimeZone(5 * 3600 + 1800));
    EXPECT_EQ(DateTimeValue::fromQDateTime(withOffset)->toIsoText(), "2024-03-05T13:00:00.000Z");
    EXPECT_FALSE(DateTimeValue::fromQDateTime(QDateTime()).has_value());
    // Years of more than six digits could not be written back.
    EXPECT_FALSE(
        DateTimeValue::fromQDateTime(QDateTime(QDate(1'000'000, 1, 1), QTime(0, 0), QTimeZone::utc())).has_value());
    EXPECT_FALSE(DateTimeValue::fromDate(QDate(-1'000'001, 1, 1), DateTimeValue::Zone::Utc).has_value());
    EXPECT_EQ(DateTimeValue::fromDate(QDate(999'999, 12, 31), DateTimeValue::Zone::Utc)->toIsoText(),
              "+999999-12-31T00:00:00.000Z");
    EXPECT_EQ(DateTimeValue::fromDate(QDate(2024, 3, 5), DateTimeValue::Zone::Local)->toIsoText(),
              "2024-03-05T00:00:00.000");
}

// The conversions follow the system's zone rules, whichever zone the test runs in.
TEST(DateTimeValueTest, ConvertsBetweenUniversalAndLocalTimeKeepingMicroseconds)
{
    for (const char *text :
         {"2024-03-05T18:30:00.123456Z", "2024-07-01T02:00:00.000001Z", "1999-12-31T23:59:59.999999Z"}) {
        SCOPED_TRACE(text);
        const DateTimeValue utc = *DateTimeValue::parse(text);
        const DateTimeValue local = utc.toLocal();
        EXPECT_FALSE(local.isUtc());
        EXPECT_EQ(local.toQDateTime(), utc.toQDateTime().toLocalTime());
        EXPECT_EQ(local.toQDateTime().time(), utc.toQDateTime().toLocalTime().time());
        EXPECT_EQ(local.microsecond(), utc.microsecond());
        EXPECT_EQ(local.toUtc(), utc);
    }
}

}  // namespace
}  // namespace ferrowin
