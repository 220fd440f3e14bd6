#include "app/modules/memberSubscription/controllers/subscription_pricing.h"

#include "app/lockedFiles/date_time_handler.h"
#include "app/lockedFiles/money.h"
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
    if (input.taxMode == kTaxNotApplicable || input.taxMode == kTaxExcluded) {
        gst = pricing.taxRate * price / 100;
        basic = price;
        net = price + gst;
    } else {
        gst = price * pricing.taxRate / (pricing.taxRate + 100);
        basic = price - gst;
        net = price;
    }
    pricing.basicPrice = toThreeDecimals(basic);
    pricing.gstPrice = toThreeDecimals(gst);
    // The unrounded net enters the sum, as the amounts always were computed.
    pricing.netPrice = toThreeDecimals(net + input.registrationFee);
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
    const int monthCount = activation.month() + months;
    int year = activation.year() + monthCount / 12;
    int month = monthCount % 12;
    if (month == 0) {
        month = 12;
        --year;
    }
    const QDate result = QDate(year, month, 1).addDays(activation.day() - 1 + days);
    return unit == kDays ? result.addDays(-1) : result;
}

QString renewalLine(QDate expiry)
{
    return QStringLiteral("Next Renewal : ") + myNowDateForUser(expiry.toString(QStringLiteral("yyyy-MM-dd")));
}

std::optional<QString> typedAmountProblem(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;  // the numeric check refuses it with its own words
    static const QRegularExpression plain(QStringLiteral("^(-?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch match = plain.match(trimmed);
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return forms::validators::numericMessage();
    if (!match.captured(1).isEmpty() && getDoubleParsed(trimmed) != 0)
        return kNegativeAmountMessage;
    if (match.captured(3).size() > 3)
        return kTooManyDecimalsMessage;
    return std::nullopt;
}

}  // namespace ferrowin::memberSubscription
