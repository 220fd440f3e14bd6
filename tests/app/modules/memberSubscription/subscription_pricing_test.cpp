#include "app/lockedFiles/values/money.h"
#include "app/modules/memberSubscription/controllers/subscription_pricing.h"

#include <gtest/gtest.h>

using namespace ferrowin;
using namespace ferrowin::memberSubscription;

namespace {

struct PricingCase {
    const char *name;
    PricingInput input;
    // The texts of "Basic Price", "GST Price", "Net Price", "Net Payable", "Balance Amount".
    const char *basic, *gst, *netPrice, *netPayable, *balance;
    bool discountTooLarge = false;
    bool paidTooMuch = false;
};

void PrintTo(const PricingCase &given, std::ostream *out)
{
    *out << given.name;
}

class SubscriptionPricingTest : public ::testing::TestWithParam<PricingCase> {};

TEST_P(SubscriptionPricingTest, AmountsAndFieldTexts)
{
    const PricingCase &given = GetParam();
    const Pricing pricing = priceSubscription(given.input);
    EXPECT_EQ(amountFieldText(pricing.basicPrice), given.basic);
    EXPECT_EQ(amountFieldText(pricing.gstPrice), given.gst);
    EXPECT_EQ(pricing.netPriceText(), given.netPrice);
    EXPECT_EQ(amountFieldText(pricing.netPayable), given.netPayable);
    EXPECT_EQ(amountFieldText(pricing.balance), given.balance);
    EXPECT_EQ(pricing.discountTooLarge(), given.discountTooLarge);
    EXPECT_EQ(pricing.paidTooMuch(), given.paidTooMuch);
    EXPECT_EQ(pricing.taxRate, given.input.taxMode == kTaxNotApplicable ? 0 : 18);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SubscriptionPricingTest,
    ::testing::Values(
        // Tax added on top, with a fee, a discount and a part paid.
        PricingCase{"excludedWithFee",
                    {500, 1000, kTaxExcluded, 100, 1000},
                    "1000.0",
                    "180.0",
                    "1180.0 + 500.0 = 1680.0",
                    "1580.0",
                    "580.0"},
        // Tax taken out of the price.
        PricingCase{"includedWhole", {0, 1180, kTaxIncluded, 0, 0}, "1000.0", "180.0", "1180.0", "1180.0", "1180.0"},
        PricingCase{
            "includedRounded", {0, 1000, kTaxIncluded, 0, 0}, "847.458", "152.542", "1000.0", "1000.0", "1000.0"},
        PricingCase{"includedWithFee",
                    {250, 1000, kTaxIncluded, 0, 250},
                    "847.458",
                    "152.542",
                    "1000.0 + 250.0 = 1250.0",
                    "1250.0",
                    "1000.0"},
        // No tax: no fee sum shown without a fee.
        PricingCase{"notApplicable", {0, 1000, kTaxNotApplicable, 0, 0}, "1000.0", "0.0", "1000.0", "1000.0", "1000.0"},
        PricingCase{"notApplicableWithFee",
                    {300, 1500, kTaxNotApplicable, 0, 1800},
                    "1500.0",
                    "0.0",
                    "1500.0 + 300.0 = 1800.0",
                    "1800.0",
                    "0.0"},
        // The unrounded net enters the sum; the sum, payable and balance are brought
        // to three decimals; paid in full leaves 0.0.
        PricingCase{"excludedRounding",
                    {0, 999.99, kTaxExcluded, 0.5, 1179.488},
                    "999.99",
                    "179.998",
                    "1179.988",
                    "1179.488",
                    "0.0"},
        PricingCase{"excludedRoundingWithFee",
                    {500, 999.99, kTaxExcluded, 0, 0},
                    "999.99",
                    "179.998",
                    "1179.988 + 500.0 = 1679.988",
                    "1679.988",
                    "1679.988"},
        // A package of 0.
        PricingCase{"freePackage", {0, 0, kTaxExcluded, 0, 0}, "0.0", "0.0", "0.0", "0.0", "0.0"},
        // A paid amount equal to the payable is accepted; one above it is refused.
        PricingCase{"paidInFull", {0, 1000, kTaxExcluded, 0, 1180}, "1000.0", "180.0", "1180.0", "1180.0", "0.0"},
        PricingCase{"paidTooMuch",
                    {0, 1000, kTaxExcluded, 0, 1180.001},
                    "1000.0",
                    "180.0",
                    "1180.0",
                    "1180.0",
                    "-0.001",
                    false,
                    true},
        // A discount up to the whole net (fee included) is accepted; above it, refused.
        PricingCase{"discountOfEverything",
                    {500, 1000, kTaxExcluded, 1680, 0},
                    "1000.0",
                    "180.0",
                    "1180.0 + 500.0 = 1680.0",
                    "0.0",
                    "0.0"},
        PricingCase{"discountTooLarge",
                    {500, 1000, kTaxExcluded, 1681, 0},
                    "1000.0",
                    "180.0",
                    "1180.0 + 500.0 = 1680.0",
                    "-1.0",
                    "-1.0",
                    true,
                    false}),
    [](const ::testing::TestParamInfo<PricingCase> &info) { return std::string(info.param.name); });

// A form that chose a package without tax and then one with it computes at 18 %: the
// rate follows the mode of each computation, nothing is carried over.
TEST(SubscriptionPricing, RateFollowsEachPackage)
{
    EXPECT_EQ(priceSubscription({0, 1000, kTaxNotApplicable, 0, 0}).gstPrice, 0);
    EXPECT_EQ(priceSubscription({0, 1000, kTaxExcluded, 0, 0}).gstPrice, 180);
}

struct ExpiryCase {
    QDate activation;
    int duration;
    QString unit;
    QDate expiry;
};

void PrintTo(const ExpiryCase &given, std::ostream *out)
{
    *out << given.activation.toString(Qt::ISODate).toStdString() << " + " << given.duration << ' '
         << given.unit.toStdString();
}

class SubscriptionExpiryTest : public ::testing::TestWithParam<ExpiryCase> {};

TEST_P(SubscriptionExpiryTest, LastDay)
{
    const ExpiryCase &given = GetParam();
    EXPECT_EQ(subscriptionExpiry(given.activation, given.duration, given.unit), given.expiry);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SubscriptionExpiryTest,
    ::testing::Values(
        // The day of the month runs over when the target month lacks it.
        ExpiryCase{{2025, 1, 31}, 1, kMonths, {2025, 3, 3}}, ExpiryCase{{2024, 1, 31}, 1, kMonths, {2024, 3, 2}},
        ExpiryCase{{2025, 3, 31}, 1, kMonths, {2025, 5, 1}}, ExpiryCase{{2025, 8, 31}, 6, kMonths, {2026, 3, 3}},
        // Into December and over the year's end.
        ExpiryCase{{2025, 11, 15}, 1, kMonths, {2025, 12, 15}}, ExpiryCase{{2025, 12, 15}, 1, kMonths, {2026, 1, 15}},
        ExpiryCase{{2025, 12, 1}, 12, kMonths, {2026, 12, 1}}, ExpiryCase{{2025, 1, 1}, 23, kMonths, {2026, 12, 1}},
        ExpiryCase{{2025, 6, 10}, 24, kMonths, {2027, 6, 10}},
        // Days end the day before activation + duration.
        ExpiryCase{{2025, 1, 10}, 30, kDays, {2025, 2, 8}}, ExpiryCase{{2025, 1, 10}, 1, kDays, {2025, 1, 10}},
        ExpiryCase{{2025, 12, 20}, 15, kDays, {2026, 1, 3}}, ExpiryCase{{2024, 2, 28}, 2, kDays, {2024, 2, 29}},
        // No duration at all, or a unit of neither kind.
        ExpiryCase{{2025, 5, 5}, 0, kMonths, {2025, 5, 5}},
        ExpiryCase{{2025, 5, 5}, 3, QStringLiteral("Weeks"), {2025, 5, 5}}));

TEST(SubscriptionExpiry, RenewalLine)
{
    EXPECT_EQ(renewalLine(QDate(2025, 3, 3)), QStringLiteral("Next Renewal : 03-Mar-2025"));
    EXPECT_FALSE(subscriptionExpiry(QDate(), 1, kMonths).isValid());
}

TEST(SubscriptionPricing, TypedAmounts)
{
    const struct {
        const char *text;
        std::optional<QString> problem;
    } cases[] = {
        {"", std::nullopt},  // left to the numeric check
        {"0", std::nullopt},
        {"1500", std::nullopt},
        {" 12.5 ", std::nullopt},
        {"12.125", std::nullopt},
        {"12.", std::nullopt},
        {".5", std::nullopt},
        {"-0", std::nullopt},
        {"12.1250", kTooManyDecimalsMessage},
        {"0.0001", kTooManyDecimalsMessage},
        {"-1", kNegativeAmountMessage},
        {"-12.5", kNegativeAmountMessage},
        {"-0.0001", kNegativeAmountMessage},
        {"1e3", QStringLiteral("Value must be numeric.")},
        {"0x10", QStringLiteral("Value must be numeric.")},
        {"+5", QStringLiteral("Value must be numeric.")},
        {"1,000", QStringLiteral("Value must be numeric.")},
        {".", QStringLiteral("Value must be numeric.")},
        {"-", QStringLiteral("Value must be numeric.")},
        {"\u0665", QStringLiteral("Value must be numeric.")},  // an Arabic-Indic five
    };
    for (const auto &given : cases)
        EXPECT_EQ(typedAmountProblem(QString::fromUtf8(given.text)), given.problem) << given.text;
}

}  // namespace
