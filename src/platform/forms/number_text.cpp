#include "platform/forms/number_text.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <string>

namespace ferrowin::forms {
namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool isHexDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Length of the run of characters from `from` that pass `accept`.
template <typename Accept>
qsizetype runLength(QStringView text, qsizetype from, Accept accept)
{
    qsizetype end = from;
    while (end < text.size() && accept(text[end]))
        ++end;
    return end - from;
}

qsizetype signLength(QStringView text, qsizetype at)
{
    return at < text.size() && (text[at] == u'+' || text[at] == u'-') ? 1 : 0;
}

// The power of ten just above the digits' value (0.05 -> -1, 7 -> 1, 123 -> 3), for
// telling a value too large from one too small when neither fits a double.
qlonglong decimalMagnitude(QStringView whole, QStringView fraction)
{
    const qsizetype firstWhole = whole.size() - runLength(whole, 0, [](QChar c) { return c == u'0'; });
    if (firstWhole > 0)
        return firstWhole;
    return -runLength(fraction, 0, [](QChar c) { return c == u'0'; });
}

}  // namespace

std::optional<double> parseDecimalNumber(QStringView text)
{
    text = text.trimmed();
    qsizetype at = signLength(text, 0);
    const QStringView whole = text.sliced(at, runLength(text, at, isAsciiDigit));
    at += whole.size();
    QStringView fraction;
    if (at < text.size() && text[at] == u'.') {
        fraction = text.sliced(at + 1, runLength(text, at + 1, isAsciiDigit));
        at += 1 + fraction.size();
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    QStringView exponent;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        const qsizetype sign = signLength(text, at + 1);
        const qsizetype digits = runLength(text, at + 1 + sign, isAsciiDigit);
        if (digits == 0)
            return std::nullopt;
        exponent = text.sliced(at + 1, sign + digits);
        at += 1 + sign + digits;
    }
    if (at != text.size())
        return std::nullopt;

    // Only ASCII is left, so the Latin-1 form is exact; from_chars reads it correctly
    // rounded whatever the C locale says. It takes no leading "+".
    const std::string ascii = text.toLatin1().toStdString();
    const std::size_t skip = text.startsWith(u'+') ? 1 : 0;
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data() + skip, ascii.data() + ascii.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too small to hold is zero, still a number; too large is none.
        bool exponentRead = false;
        const qlonglong power = exponent.toString().toLongLong(&exponentRead);
        const bool tiny = exponentRead ? decimalMagnitude(whole, fraction) + power <= 0 : exponent.startsWith(u'-');
        if (!tiny)
            return std::nullopt;
        return text.startsWith(u'-') ? -0.0 : 0.0;
    }
    if (error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isNumericText(QStringView text)
{
    if (parseDecimalNumber(text))
        return true;
    text = text.trimmed();
    const qsizetype at = signLength(text, 0);
    if (text.size() < at + 3 || text[at] != u'0' || (text[at + 1] != u'x' && text[at + 1] != u'X'))
        return false;
    return runLength(text, at + 2, isHexDigit) == text.size() - at - 2;
}

}  // namespace ferrowin::forms
