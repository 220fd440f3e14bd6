/*
 * Checks three money helpers against tables of cases. getDoubleParsed turns amount text into a
 * number and gives 0 for any text that is not a plain finite decimal. indianPriceFormat writes an
 * amount with the rupee sign and Indian digit grouping. toThreeDecimals and amountFieldText bring
 * a computed amount to three decimals and then write it in its shortest form. Each table row is
 * checked on its own, and its input goes into the failure message so that a failing row names
 * itself.
 */
#include "app/lockedFiles/values/money.h"

#include <gtest/gtest.h>

#include <cmath>

// Only surrounding whitespace, one sign, one decimal point and an exponent are accepted. Grouping
// separators, hex, named values such as NaN, an overflowing exponent like 1e999, a lone sign or
// point, and a currency sign all read as 0. Leading zeros stay decimal, so 00120 reads as 120.
TEST(Money, AmountTextsReadAsNumbersAndEverythingElseAsZero)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {"", 0},
        {"null", 0},
        {"abc", 0},
        {"1,000", 0},
        {"1 000", 0},
        {"0x1F", 0},
        {"NaN", 0},
        {"Infinity", 0},
        {"1e999", 0},
        {"-", 0},
        {".", 0},
        {"e5", 0},
        {"1e", 0},
        {"12.5.1", 0},
        {"₹100", 0},
        {"  12.5  ", 12.5},
        {"-3", -3},
        {"+4.25", 4.25},
        {"1e3", 1000},
        {"2.5E-1", 0.25},
        {".5", 0.5},
        {"5.", 5},
        {"00120", 120},
        {"1180.0", 1180},
        {"\t-0.001\n", -0.001},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ferrowin::getDoubleParsed(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Money, AmountsShowInTheIndianCurrencyForm)
{
    const struct {
        const char *text;
        const char *shown;
    } cases[] = {
        {"", "₹0.00"},
        {"abc", "₹0.00"},
        {"0.5", "₹0.50"},
        {"100", "₹100.00"},
        {"1234567.891", "₹12,34,567.89"},
        {"1234567.5", "₹12,34,567.50"},
        {"12345678901.5", "₹12,34,56,78,901.50"},
        {"99999.999", "₹1,00,000.00"},
        {"-500", "-₹500.00"},
        {"-1234567.891", "-₹12,34,567.89"},
        {"-0.001", "₹0.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ferrowin::indianPriceFormat(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
    // A NaN amount shows as zero, the same as unreadable text.
    EXPECT_EQ(ferrowin::indianPriceFormat(NAN), "₹0.00");
}

TEST(Money, ComputedAmountsAreBroughtToThreeDecimalsAndWrittenShortest)
{
    const struct {
        const char *what;
        double computed;
        const char *field;
    } cases[] = {
        {"whole amount", 1180, "1180.0"},
        {"GST of 1000", 1000 * 0.18, "180.0"},
        {"basic inside 1180", 1180 / 1.18, "1000.0"},
        {"basic inside 1000", 1000 / 1.18, "847.458"},
        {"GST inside 1000", 1000 - 847.458, "152.542"},
        {"binary noise", 0.1 + 0.2, "0.3"},
        {"exact value rounds down", 1.0005, "1.0"},
        {"exact value rounds down too", 1.2345, "1.234"},
        {"half up", 2.0625, "2.063"},
        {"negative balance", -580.0004, "-580.0"},
        {"tiny negative", -0.0001, "0.0"},
        {"large amount", 12345678.9, "12345678.9"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ferrowin::amountFieldText(ferrowin::toThreeDecimals(c.computed)), c.field) << c.what;
    EXPECT_EQ(ferrowin::amountFieldText(0.1), "0.1");
    EXPECT_EQ(ferrowin::amountFieldText(-0.0), "0.0");
    // 1000 / 1.18 is about 847.4576. It rounds to the same double as the literal 847.458, so a
    // computed basic amount compares equal to a typed one.
    EXPECT_EQ(ferrowin::toThreeDecimals(1000 / 1.18), 847.458);
}
