#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace ferrowin::memberSubscription {

// The arithmetic of a subscription sale, apart from any form: what the chosen package
// costs with its tax, what the member owes after the fee and the discount, what is left
// after the paid amount, and when the membership runs out.

// Package tax modes ("packageGst").
inline const QString kTaxNotApplicable = QStringLiteral("NA");
inline const QString kTaxIncluded = QStringLiteral("IN");
inline const QString kTaxExcluded = QStringLiteral("EX");
inline constexpr double kGstRate = 18;

// Package duration units ("packageDurationUnit").
inline const QString kMonths = QStringLiteral("Months");
inline const QString kDays = QStringLiteral("Days");

struct PricingInput {
    double registrationFee = 0;
    double packagePrice = 0;
    QString taxMode = kTaxNotApplicable;
    double discount = 0;
    double paidAmount = 0;
};

// Every amount brought to three decimals.
struct Pricing {
    double registrationFee = 0;
    double taxRate = 0;     // percent: 0 without tax, 18 otherwise
    double basicPrice = 0;  // the package's price without its tax
    double gstPrice = 0;
    double netPrice = 0;    // package with tax, plus the registration fee
    double netPayable = 0;  // after the discount
    double balance = 0;     // after the paid amount

    // "Net Price" as the form shows it: the package's price with tax, " + ", the fee,
    // " = " and the sum; the sum alone without a fee.
    QString netPriceText() const;
    // A discount larger than the price, or a paid amount larger than what is owed,
    // leaves a negative amount: such a sale is refused. Only the discount is blamed
    // when it is the discount that leaves nothing to pay.
    bool discountTooLarge() const { return netPayable < 0; }
    bool paidTooMuch() const { return balance < 0 && !discountTooLarge(); }
};

// "NA" adds no tax; "EX" adds 18 % to the price; any other mode ("IN") takes the 18 %
// out of the price, which is then the net.
Pricing priceSubscription(const PricingInput &input);

// The last day of a membership that starts on activation. A package in months keeps the
// day of the month as an offset from the first of the target month, so a day the target
// month lacks runs over into the next one (31 January + 1 month = 3 March); a package in
// days ends on the day before activation + duration. Any other unit ends the day it starts.
QDate subscriptionExpiry(QDate activation, int duration, const QString &unit);

// "Next Renewal : " and the expiry as "dd-MMM-y".
QString renewalLine(QDate expiry);

// Field messages of the amounts the front desk types.
inline const QString kPaidTooMuchMessage = QStringLiteral("Paid Amount Cannot Be Greater");
inline const QString kDiscountTooLargeMessage = QStringLiteral("Discount Cannot Be Greater");
inline const QString kNegativeAmountMessage = QStringLiteral("Amount Cannot Be Negative");
inline const QString kTooManyDecimalsMessage = QStringLiteral("Amount Cannot Have More Than 3 Decimals");

// What is wrong with a typed amount, or nothing: a plain amount (plainAmountProblem) with
// at most three decimals, never negative, so the text the server stores is the amount
// the form computed with.
std::optional<QString> typedAmountProblem(const QString &text);

}  // namespace ferrowin::memberSubscription
