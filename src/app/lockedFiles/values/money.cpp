/*
 * Turns amounts, as texts or doubles, into what the program shows and stores. It parses a decimal
 * text, writes the Indian currency layout, rounds to three decimals from the exact decimal digits,
 * makes form-field text and checks the shape of a typed amount. The text overload of
 * indianPriceFormat goes through getDoubleParsed, and wholeAmountFieldText trims the output of
 * amountFieldText. The only shared state is function-local statics, built on first use and never
 * changed.
 */
#include "app/lockedFiles/values/money.h"

#include "platform/forms/validators.h"

#include <QRegularExpression>

#include "platform/forms/number_text.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace ferrowin {

double getDoubleParsed(const QString &text)
{
    // A text the parser rejects gives 0, so a caller cannot tell a typed "0" from an unreadable
    // text.
    return forms::parseDecimalNumber(text).value_or(0.0);
}

QString indianPriceFormat(const QString &text)
{
    return indianPriceFormat(getDoubleParsed(text));
}

QString indianPriceFormat(double amount)
{
    static const QLocale india(QLocale::English, QLocale::India);
    static const QString rupee = QStringLiteral("\u20B9");
    // NaN and infinities are shown as a zero amount instead of reaching the locale formatter.
    if (!std::isfinite(amount))
        amount = 0;
    // The locale writes negative amounts in brackets; the sign goes before the rupee.
    const QString magnitude = india.toCurrencyString(std::abs(amount), rupee, 2);
    // Comparing with the formatted zero catches negatives that round to nothing at two decimals:
    // -0.004 gives "₹0.00" and stays unsigned, while -500 gives "-₹500.00".
    static const QString zero = india.toCurrencyString(0.0, rupee, 2);
    return amount < 0 && magnitude != zero ? u'-' + magnitude : magnitude;
}

double toThreeDecimals(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    // Written with three decimals the way amounts always were: a tie rounds away from
    // zero (2.0625 -> 2.063), so the exact decimal value decides, not round-to-even.
    std::array<char, 1500> exact{};
    // Fixed form with 1074 decimals writes any finite double exactly. The buffer holds that plus
    // the up to 309 integer digits of the largest double.
    const auto end =
        std::to_chars(exact.data(), exact.data() + exact.size(), std::abs(amount), std::chars_format::fixed, 1074).ptr;
    // Keeps the integer part, the point and exactly three decimals. The character just past them
    // is the fourth decimal, which decides the rounding.
    std::string kept(exact.data(), std::find(exact.data(), end, '.') + 4);
    // Because the digits are exact, a fourth decimal of 5 or more means the value is at or past
    // the half. For example, 2.0625 keeps "2.062", sees '5' and becomes "2.063".
    if (exact[kept.size()] >= '5') {
        std::ptrdiff_t at = static_cast<std::ptrdiff_t>(kept.size()) - 1;
        // The carry runs right to left and skips the point. Each '9' becomes '0' and the first
        // other digit goes up by one: "9.999" becomes "0.000" with the carry still open.
        for (; at >= 0; --at) {
            if (kept[at] == '.')
                continue;
            if (kept[at] != '9') {
                ++kept[at];
                break;
            }
            kept[at] = '0';
        }
        // Every digit was a 9, so the carry needs a new leading '1': "9.999" becomes "10.000".
        if (at < 0)
            kept.insert(kept.begin(), '1');
    }
    double rounded = 0;
    // Reads the rounded text back as the nearest double. The work was done on the magnitude, so
    // the sign is put back afterwards.
    std::from_chars(kept.data(), kept.data() + kept.size(), rounded);
    // A tiny negative amount comes back as zero, never as -0, which would show a sign.
    return rounded == 0 ? 0.0 : std::copysign(rounded, amount);
}

QString amountFieldText(double amount)
{
    if (!std::isfinite(amount) || amount == 0)
        amount = 0;  // no "-0.0"; nothing finite to show counts as 0
    std::array<char, 400> text{};
    // Without a precision, to_chars writes the shortest fixed text that reads back to the same
    // double. 400 characters cover the longest such text, whether a large or a tiny magnitude.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), amount, std::chars_format::fixed);
    QString shortest = QString::fromLatin1(text.data(), written.ptr - text.data());
    // A whole value comes back without a point: 1180 gives "1180", and a ".0" is added to make
    // "1180.0".
    if (!shortest.contains(u'.'))
        shortest += QStringLiteral(".0");
    return shortest;
}

QString wholeAmountFieldText(double amount)
{
    const QString text = amountFieldText(amount);
    // Drops only the ".0" of whole values: 1500 gives "1500", while 12.5 stays "12.5".
    return text.endsWith(QStringLiteral(".0")) ? text.chopped(2) : text;
}

std::optional<QString> plainAmountProblem(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Both digit groups may be empty, so the pattern alone accepts "", "-", "." and "-.". The next
    // check rejects those.
    static const QRegularExpression plain(QStringLiteral("^-?(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch match = plain.match(trimmed);
    if (!match.hasMatch() || (match.captured(1).isEmpty() && match.captured(2).isEmpty()))
        return forms::validators::numericMessage();
    QStringView whole = match.capturedView(1);
    // Leading zeros do not count toward the limit: "000123" counts as three digits. A lone "0" is
    // kept.
    while (whole.size() > 1 && whole.front() == u'0')
        whole = whole.mid(1);
    // Thirteen significant digits before the point, such as "1234567890123", give the too-large
    // message.
    if (whole.size() > kMaxAmountDigits)
        return kAmountTooLargeMessage;
    return std::nullopt;
}

}  // namespace ferrowin
