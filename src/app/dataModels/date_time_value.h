#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ferrowin {

// A calendar date-time to the microsecond, flagged as universal or local time, as the
// server's records carry it. It keeps the calendar fields it was read with, so a value
// read from the server's text is written back as the same text; QDateTime would lose the
// microseconds and the difference between "no zone given" and "local".
class DateTimeValue {
public:
    enum class Zone { Utc, Local };

    // 1970-01-01T00:00:00.000Z; records overwrite it when they are read.
    DateTimeValue() = default;

    // The server's ISO-8601 forms: a year of 4 to 6 digits (optionally signed), month and
    // day with optional "-", then optionally "T" or a blank and hours, with optional
    // minutes, seconds (optional ":") and a fraction after "." or ","; after a time an
    // optional zone designator (optional blank, then "Z"/"z" or a sign with two-digit
    // hours and optional minutes). A designator makes the value universal time (offsets
    // are applied); without one it is local time. Fraction digits beyond the
    // microsecond are dropped. Out-of-range fields (month 13, 31 April, hour 24) and any
    // other text give nothing.
    static std::optional<DateTimeValue> parse(std::string_view text);

    // Nothing when a field is out of range.
    static std::optional<DateTimeValue> fromFields(int year, int month, int day, int hour, int minute, int second,
                                                   int microsecond, Zone zone);
    // Midnight of the given calendar date; nothing for an invalid date or one whose year
    // has more than six digits.
    static std::optional<DateTimeValue> fromDate(QDate date, Zone zone);
    // Universal time stays universal, local time stays local; a value with an offset or
    // another time zone becomes universal time. Nothing for an invalid QDateTime or one
    // whose year has more than six digits.
    static std::optional<DateTimeValue> fromQDateTime(const QDateTime &dateTime);

    // The value's own calendar fields, in its own zone.
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int microsecond() const;
    bool isUtc() const { return zone() == Zone::Utc; }
    Zone zone() const { return (m_microHigh & kLocalBit) != 0 ? Zone::Local : Zone::Utc; }

    // The calendar date of the value's own fields, never shifted between zones.
    QDate date() const;
    // The same moment; QDateTime keeps milliseconds only, so the last three digits of the
    // microseconds are dropped.
    QDateTime toQDateTime() const;

    // The same moment in universal or local time (through the system's zone rules);
    // the microseconds are kept.
    DateTimeValue toUtc() const;
    DateTimeValue toLocal() const;

    // The server's form: "2024-03-05T18:30:00.000Z". Years -9999..9999 in four digits
    // ("-" before a negative one), other years as a sign and six digits; three more
    // digits of microseconds only when they are not zero; "Z" for universal time only.
    QString toIsoText() const;
    // The same with a blank instead of "T": the standard text the date helpers read.
    QString toStandardText() const;
    // Year-month-day of the value's own fields: "2024-03-05".
    QString toDateText() const;
    // toIsoText() and toDateText() as the bytes a record's JSON is written with.
    std::string toIsoBytes() const;
    std::string toDateBytes() const;

    bool operator==(const DateTimeValue &other) const = default;

private:
    DateTimeValue(std::int64_t days, std::int64_t microOfDay, Zone zone)
        : m_days(static_cast<std::int32_t>(days)),
          m_microLow(static_cast<std::uint32_t>(microOfDay)),
          m_microHigh(static_cast<std::uint32_t>(microOfDay >> 32) | (zone == Zone::Local ? kLocalBit : 0u))
    {}

    static constexpr std::uint32_t kLocalBit = 1u << 31;

    std::int64_t microOfDay() const
    {
        return static_cast<std::int64_t>((std::uint64_t{m_microHigh & ~kLocalBit} << 32) | m_microLow);
    }
    std::string toText(char separator) const;
    // This moment as `converted` gives it in another zone, with the microseconds that
    // QDateTime does not keep.
    DateTimeValue keepingMicros(const QDateTime &converted) const;

    // Records hold many of these, so a value takes 12 bytes: the days from 1970-01-01 of
    // the proleptic Gregorian calendar (six-digit years need 29 bits) and the
    // microseconds into that day (37 bits), split in two words, the higher one also
    // carrying the zone.
    std::int32_t m_days = 0;
    std::uint32_t m_microLow = 0;
    std::uint32_t m_microHigh = 0;
};

}  // namespace ferrowin
