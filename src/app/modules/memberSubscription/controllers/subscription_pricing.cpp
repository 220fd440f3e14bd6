/*
 * Holds the arithmetic of a sale apart from any form. priceSubscription turns a package price, tax
 * mode, fee, discount and paid amount into rounded amounts. subscriptionExpiry dates the
 * membership's end, and typedAmountProblem judges a typed amount's text.
 */
#include "app/modules/memberSubscription/controllers/subscription_pricing.h"

#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/values/money.h"
#include "platform/forms/validators.h"

#include <QRegularExpression>

namespace ferrowin::memberSubscription {

QString Pricing::netPriceText() const
{
    if (registrationFee == 0)
        return amountFieldText(netPrice);
    // The package's part is taken back out of the rounded sum: with a whole fee it has
    // three decimals at most, so the text never shows the float's leftovers.
    return amountFieldText(toThreeDecimals(netPrice - registrationFee)) + QStringLiteral(" + ")
           + amountFieldText(registrationFee) + QStringLiteral(" = ") + amountFieldText(netPrice);
}

Pricing priceSubscription(const PricingInput &input)
{
    Pricing pricing;
    pricing.registrationFee = input.registrationFee;
    pricing.taxRate = input.taxMode == kTaxNotApplicable ? 0 : kGstRate;
    const double price = input.packagePrice;
    double gst = 0;
    double basic = 0;
    double net = 0;
    // For example, price 1000 with "EX" gives tax 180, basic 1000 and net 1180. With "NA" the rate
    // is 0, so the tax is 0 and the net equals the price.
    if (input.taxMode == kTaxNotApplicable || input.taxMode == kTaxExcluded) {
        gst = pricing.taxRate * price / 100;
        basic = price;
        net = price + gst;
    } else {
        // Here the tax is inside the price: 1180 with "IN" gives 1180 × 18 / 118 = 180 tax, basic
        // 1000 and net 1180.
        gst = price * pricing.taxRate / (pricing.taxRate + 100);
        basic = price - gst;
        net = price;
    }
    pricing.basicPrice = toThreeDecimals(basic);
    pricing.gstPrice = toThreeDecimals(gst);
    // The unrounded net enters the sum, as the amounts always were computed.
    pricing.netPrice = toThreeDecimals(net + input.registrationFee);
    // With a fee of 500, a discount of 100 and 1000 paid on that 1180: net 1680, payable 1580,
    // balance 580.
    pricing.netPayable = toThreeDecimals(pricing.netPrice - input.discount);
    pricing.balance = toThreeDecimals(pricing.netPayable - input.paidAmount);
    return pricing;
}

QDate subscriptionExpiry(QDate activation, int duration, const QString &unit)
{
    if (!activation.isValid())
        return {};
    const int months = unit == kMonths ? duration : 0;
    const int days = unit == kDays ? duration : 0;
    // Months are counted from 1. For example, 5 October + 2 months gives 12, which the division
    // below turns into month 0 of the next year and the check into December of this year.
    const int monthCount = activation.month() + months;
    int year = activation.year() + monthCount / 12;
    int month = monthCount % 12;
    if (month == 0) {
        month = 12;
        --year;
    }
    // Days are added to the first of the month: 10 March + 30 days is 1 March + 39 = 9 April, and
    // then the day before gives 8 April.
    const QDate result = QDate(year, month, 1).addDays(activation.day() - 1 + days);
    return unit == kDays ? result.addDays(-1) : result;
}

QString renewalLine(QDate expiry)
{
    return QStringLiteral("Next Renewal : ") + myNowDateForUser(expiry.toString(QStringLiteral("yyyy-MM-dd")));
}

std::optional<QString> typedAmountProblem(const QString &text)
{
    // The numeric check refuses an empty text with its own words.
    if (const std::optional<QString> problem = plainAmountProblem(text))
        return problem;
    const QString trimmed = text.trimmed();
    // "-0" passes because its value is zero, while "-5" is refused.
    if (trimmed.startsWith(u'-') && getDoubleParsed(trimmed) != 0)
        return kNegativeAmountMessage;
    const qsizetype point = trimmed.indexOf(u'.');
    // "12.3456" has four digits after the point and is refused, while "12.345" passes.
    if (point >= 0 && trimmed.size() - point - 1 > 3)
        return kTooManyDecimalsMessage;
    return std::nullopt;
}

}  // namespace ferrowin::memberSubscription
