#include "app/dataModels/date_time_value.h"

#include <QTime>

#include <array>
#include <cstdlib>

namespace ferrowin {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;
constexpr std::int64_t kJulianDayOfEpoch = 2'440'588;  // 1970-01-01
constexpr int kLargestYear = 999'999;

// Proleptic Gregorian calendar with astronomical years (year 0 is 1 BC); days counted
// from 1970-01-01. Eras of 400 years repeat exactly, which keeps both directions exact.
std::int64_t daysFromCivil(std::int64_t year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};

CivilDate civilFromDays(std::int64_t days)
{
    days += 719'468;
    const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    const std::int64_t dayOfEra = days - era * 146'097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool isLeapYear(std::int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(std::int64_t year, int month)
{
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The fields as written in the text, before they are checked and combined.
struct Fields {
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;
    bool hasZone = false;
    int offsetSeconds = 0;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the text after the year. Every optional part of the grammar is decided by the
// next character alone, so no backtracking is needed here.
class Reader {
public:
    Reader(std::string_view text, std::size_t pos) : m_text(text), m_pos(pos) {}

    bool atEnd() const { return m_pos == m_text.size(); }
    bool peekIs(char c) const { return !atEnd() && m_text[m_pos] == c; }
    bool peekDigit() const { return !atEnd() && isDigit(m_text[m_pos]); }
    bool take(char c)
    {
        if (!peekIs(c))
            return false;
        ++m_pos;
        return true;
    }
    bool twoDigits(int &out)
    {
        if (m_pos + 2 > m_text.size() || !isDigit(m_text[m_pos]) || !isDigit(m_text[m_pos + 1]))
            return false;
        out = (m_text[m_pos] - '0') * 10 + (m_text[m_pos + 1] - '0');
        m_pos += 2;
        return true;
    }
    // A time part that may follow: an optional ":" and then two digits.
    bool optionalPart(bool &present, int &out)
    {
        present = peekIs(':') || peekDigit();
        if (!present)
            return true;
        take(':');
        return twoDigits(out);
    }
    // One or more digits; the first six count as microseconds.
    bool fraction(int &microsecond)
    {
        if (!peekDigit())
            return false;
        int value = 0;
        int counted = 0;
        while (peekDigit()) {
            if (counted < 6) {
                value = value * 10 + (m_text[m_pos] - '0');
                ++counted;
            }
            ++m_pos;
        }
        for (; counted < 6; ++counted)
            value *= 10;
        microsecond = value;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos;
};

bool readZone(Reader &reader, Fields &fields)
{
    reader.take(' ');
    if (reader.take('Z') || reader.take('z')) {
        fields.hasZone = true;
        return true;
    }
    int sign = 0;
    if (reader.take('+'))
        sign = 1;
    else if (reader.take('-'))
        sign = -1;
    else
        return false;
    int hours = 0;
    int minutes = 0;
    bool hasMinutes = false;
    if (!reader.twoDigits(hours) || !reader.optionalPart(hasMinutes, minutes))
        return false;
    if (hours > 23 || minutes > 59)
        return false;
    fields.hasZone = true;
    fields.offsetSeconds = sign * (hours * 3600 + minutes * 60);
    return true;
}

bool readTime(Reader &reader, Fields &fields)
{
    if (!reader.twoDigits(fields.hour))
        return false;
    bool hasMinutes = false;
    if (!reader.optionalPart(hasMinutes, fields.minute))
        return false;
    if (hasMinutes) {
        bool hasSeconds = false;
        if (!reader.optionalPart(hasSeconds, fields.second))
            return false;
        if (hasSeconds && (reader.take('.') || reader.take(',')) && !reader.fraction(fields.microsecond))
            return false;
    }
    return reader.atEnd() || readZone(reader, fields);
}

bool readAfterYear(std::string_view text, std::size_t pos, Fields &fields)
{
    Reader reader(text, pos);
    reader.take('-');
    if (!reader.twoDigits(fields.month))
        return false;
    reader.take('-');
    if (!reader.twoDigits(fields.day))
        return false;
    if (!reader.atEnd()) {
        if (!reader.take('T') && !reader.take(' '))
            return false;
        if (!readTime(reader, fields))
            return false;
    }
    return reader.atEnd();
}

bool readFields(std::string_view text, Fields &fields)
{
    std::size_t pos = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        pos = 1;
    }
    std::size_t run = 0;
    while (pos + run < text.size() && isDigit(text[pos + run]))
        ++run;
    // Without separators the year's length is only known once the rest fits, so the
    // longest year that leaves a well-formed rest wins.
    for (std::size_t yearLength = std::min<std::size_t>(run, 6); yearLength >= 4; --yearLength) {
        fields = Fields{};
        for (std::size_t i = 0; i < yearLength; ++i)
            fields.year = fields.year * 10 + (text[pos + i] - '0');
        if (negative)
            fields.year = -fields.year;
        if (readAfterYear(text, pos + yearLength, fields))
            return true;
    }
    return false;
}

// The calendar fields as a day count and the time into that day; false when a field is
// out of range.
bool combine(const Fields &fields, std::int64_t &days, std::int64_t &microOfDay)
{
    if (fields.year < -kLargestYear || fields.year > kLargestYear || fields.month < 1 || fields.month > 12
        || fields.day < 1 || fields.day > daysInMonth(fields.year, fields.month) || fields.hour < 0 || fields.hour > 23
        || fields.minute < 0 || fields.minute > 59 || fields.second < 0 || fields.second > 59 || fields.microsecond < 0
        || fields.microsecond >= kMicrosPerSecond)
        return false;
    days = daysFromCivil(fields.year, fields.month, fields.day);
    microOfDay = ((fields.hour * 60 + fields.minute) * 60 + fields.second) * kMicrosPerSecond + fields.microsecond;
    return true;
}

// The days a value can hold and write back: the years of six digits at most.
bool isInRange(std::int64_t days)
{
    static const std::int64_t kFirstDay = daysFromCivil(-kLargestYear, 1, 1);
    static const std::int64_t kLastDay = daysFromCivil(kLargestYear, 12, 31);
    return days >= kFirstDay && days <= kLastDay;
}

// The form the server writes nearly every date-time in, "2024-03-05T18:30:00.000Z", read at
// once, with the checks of the general reader and to the same value: a four-digit year
// in universal time is always within range.
enum class ServerForm { Other, OutOfRange, Read };

constexpr std::string_view kServerForm = "0000-00-00T00:00:00.000Z";

// Eight characters from `at` as one word, the first in the lowest byte.
constexpr std::uint64_t wordAt(std::string_view text, std::size_t at)
{
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < 8; ++i)
        word |= std::uint64_t{static_cast<unsigned char>(text[at + i])} << (8 * i);
    return word;
}

// Added to a word of the text crossed with the form, it sets the high bit of each byte that
// is above 9 where the form has a digit, or not 0 where it has a separator (no byte
// carries into the next, as bytes with the high bit set are caught before).
constexpr std::uint64_t limitsAt(std::size_t at)
{
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < 8; ++i)
        word |= std::uint64_t{kServerForm[at + i] == '0' ? 0x7Fu - 9 : 0x7Fu} << (8 * i);
    return word;
}

ServerForm readServerForm(std::string_view text, std::int64_t &days, std::int64_t &microOfDay)
{
    if (text.size() != kServerForm.size())
        return ServerForm::Other;
    // Each byte of `digits` is the digit there, or 0 at a separator.
    std::uint64_t digits[3];
    std::uint64_t outside = 0;
    for (std::size_t word = 0; word < 3; ++word) {
        digits[word] = wordAt(text, 8 * word) ^ wordAt(kServerForm, 8 * word);
        outside |= (digits[word] + limitsAt(8 * word)) | digits[word];
    }
    if ((outside & 0x8080'8080'8080'8080u) != 0)
        return ServerForm::Other;
    // Each byte of `pairs` is the number the digit there makes with the next one (at most
    // 99, so no byte carries into the next).
    std::uint64_t pairs[3];
    for (std::size_t word = 0; word < 3; ++word)
        pairs[word] = digits[word] * 10 + (digits[word] >> 8);
    const auto byteAt = [](const std::uint64_t(&words)[3], std::size_t at) {
        return static_cast<unsigned>(words[at / 8] >> (8 * (at % 8))) & 0xFFu;
    };
    const unsigned year = byteAt(pairs, 0) * 100 + byteAt(pairs, 2);
    const unsigned month = byteAt(pairs, 5);
    const unsigned day = byteAt(pairs, 8);
    const unsigned hour = byteAt(pairs, 11);
    const unsigned minute = byteAt(pairs, 14);
    const unsigned second = byteAt(pairs, 17);
    const unsigned milli = byteAt(pairs, 20) * 10 + byteAt(digits, 22);
    if (month - 1 >= 12 || day - 1 >= static_cast<unsigned>(daysInMonth(year, static_cast<int>(month))) || hour > 23
        || minute > 59 || second > 59)
        return ServerForm::OutOfRange;
    if (year == 0) {
        days = daysFromCivil(0, static_cast<int>(month), static_cast<int>(day));
    } else {
        // daysFromCivil for the years from 1 on, where no count goes below zero.
        const unsigned shiftedYear = year - (month <= 2 ? 1 : 0);
        const unsigned era = shiftedYear / 400;
        const unsigned yearOfEra = shiftedYear - era * 400;
        const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
        const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
        days = std::int64_t{era} * 146'097 + dayOfEra - 719'468;
    }
    microOfDay = ((std::int64_t{hour} * 60 + minute) * 60 + second) * kMicrosPerSecond + std::int64_t{milli} * 1000;
    return ServerForm::Read;
}

// Any form of the grammar. It is kept out of parse, which then reads the usual form
// without the registers and stack that this one needs.
[[gnu::noinline]] bool readOtherForm(std::string_view text, std::int64_t &days, std::int64_t &microOfDay,
                                     DateTimeValue::Zone &zone)
{
    Fields fields;
    if (!readFields(text, fields) || !combine(fields, days, microOfDay))
        return false;
    if (!fields.hasZone) {
        zone = DateTimeValue::Zone::Local;
        return true;
    }
    // The time was given in the offset's zone: universal time is that time minus the offset.
    microOfDay -= fields.offsetSeconds * kMicrosPerSecond;
    if (microOfDay < 0) {
        microOfDay += kMicrosPerDay;
        --days;
    } else if (microOfDay >= kMicrosPerDay) {
        microOfDay -= kMicrosPerDay;
        ++days;
    }
    zone = DateTimeValue::Zone::Utc;
    // An offset may carry the first or last day of the range into a seven-digit year,
    // which could not be written back.
    return isInRange(days);
}

std::int64_t daysOf(QDate date)
{
    return date.toJulianDay() - kJulianDayOfEpoch;
}

void appendPadded(std::string &out, std::int64_t value, int width)
{
    std::array<char, 24> digits{};
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = count; i < width; ++i)
        out.push_back('0');
    while (count > 0)
        out.push_back(digits[--count]);
}

}  // namespace

std::optional<DateTimeValue> DateTimeValue::fromFields(int year, int month, int day, int hour, int minute, int second,
                                                       int microsecond, Zone zone)
{
    std::int64_t days = 0;
    std::int64_t microOfDay = 0;
    if (!combine({year, month, day, hour, minute, second, microsecond}, days, microOfDay))
        return std::nullopt;
    return DateTimeValue(days, microOfDay, zone);
}

std::optional<DateTimeValue> DateTimeValue::parse(std::string_view text)
{
    std::int64_t days = 0;
    std::int64_t microOfDay = 0;
    switch (readServerForm(text, days, microOfDay)) {
    case ServerForm::Read:
        return DateTimeValue(days, microOfDay, Zone::Utc);
    case ServerForm::OutOfRange:
        return std::nullopt;
    case ServerForm::Other:
        break;
    }
    Zone zone = Zone::Utc;
    if (!readOtherForm(text, days, microOfDay, zone))
        return std::nullopt;
    return DateTimeValue(days, microOfDay, zone);
}

std::optional<DateTimeValue> DateTimeValue::fromDate(QDate date, Zone zone)
{
    if (!date.isValid() || !isInRange(daysOf(date)))
        return std::nullopt;
    return DateTimeValue(daysOf(date), 0, zone);
}

std::optional<DateTimeValue> DateTimeValue::fromQDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return std::nullopt;
    const bool local = dateTime.timeSpec() == Qt::LocalTime;
    const QDateTime own = local || dateTime.timeSpec() == Qt::UTC ? dateTime : dateTime.toUTC();
    if (!isInRange(daysOf(own.date())))
        return std::nullopt;
    const QTime time = own.time();
    return DateTimeValue(daysOf(own.date()), time.msecsSinceStartOfDay() * std::int64_t{1000},
                         local ? Zone::Local : Zone::Utc);
}

int DateTimeValue::year() const
{
    return static_cast<int>(civilFromDays(m_days).year);
}

int DateTimeValue::month() const
{
    return civilFromDays(m_days).month;
}

int DateTimeValue::day() const
{
    return civilFromDays(m_days).day;
}

int DateTimeValue::hour() const
{
    return static_cast<int>(microOfDay() / (3600 * kMicrosPerSecond));
}

int DateTimeValue::minute() const
{
    return static_cast<int>(microOfDay() / (60 * kMicrosPerSecond) % 60);
}

int DateTimeValue::second() const
{
    return static_cast<int>(microOfDay() / kMicrosPerSecond % 60);
}

int DateTimeValue::microsecond() const
{
    return static_cast<int>(microOfDay() % kMicrosPerSecond);
}

QDate DateTimeValue::date() const
{
    return QDate::fromJulianDay(m_days + kJulianDayOfEpoch);
}

QDateTime DateTimeValue::toQDateTime() const
{
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(microOfDay() / 1000));
    if (isUtc())
        return QDateTime(date(), time, Qt::UTC);
    return QDateTime(date(), time, Qt::LocalTime);
}

DateTimeValue DateTimeValue::toUtc() const
{
    if (isUtc())
        return *this;
    return keepingMicros(toQDateTime().toUTC());
}

DateTimeValue DateTimeValue::toLocal() const
{
    if (!isUtc())
        return *this;
    return keepingMicros(toQDateTime().toLocalTime());
}

DateTimeValue DateTimeValue::keepingMicros(const QDateTime &converted) const
{
    return DateTimeValue(daysOf(converted.date()),
                         converted.time().msecsSinceStartOfDay() * std::int64_t{1000} + microOfDay() % 1000,
                         converted.timeSpec() == Qt::LocalTime ? Zone::Local : Zone::Utc);
}

std::string DateTimeValue::toText(char separator) const
{
    const CivilDate civil = civilFromDays(m_days);
    std::string out;
    out.reserve(32);
    const std::int64_t absYear = std::llabs(civil.year);
    if (absYear <= 9999) {
        if (civil.year < 0)
            out.push_back('-');
        appendPadded(out, absYear, 4);
    } else {
        out.push_back(civil.year < 0 ? '-' : '+');
        appendPadded(out, absYear, 6);
    }
    out.push_back('-');
    appendPadded(out, civil.month, 2);
    out.push_back('-');
    appendPadded(out, civil.day, 2);
    out.push_back(separator);
    appendPadded(out, hour(), 2);
    out.push_back(':');
    appendPadded(out, minute(), 2);
    out.push_back(':');
    appendPadded(out, second(), 2);
    out.push_back('.');
    appendPadded(out, microsecond() / 1000, 3);
    if (microsecond() % 1000 != 0)
        appendPadded(out, microsecond() % 1000, 3);
    if (isUtc())
        out.push_back('Z');
    return out;
}

QString DateTimeValue::toIsoText() const
{
    return QString::fromLatin1(toIsoBytes());
}

QString DateTimeValue::toStandardText() const
{
    return QString::fromLatin1(toText(' '));
}

QString DateTimeValue::toDateText() const
{
    return QString::fromLatin1(toDateBytes());
}

std::string DateTimeValue::toIsoBytes() const
{
    return toText('T');
}

std::string DateTimeValue::toDateBytes() const
{
    const CivilDate civil = civilFromDays(m_days);
    std::string out;
    out.reserve(16);
    if (civil.year < 0)
        out.push_back('-');
    appendPadded(out, std::llabs(civil.year), 4);
    out.push_back('-');
    appendPadded(out, civil.month, 2);
    out.push_back('-');
    appendPadded(out, civil.day, 2);
    return out;
}

}  // namespace ferrowin
