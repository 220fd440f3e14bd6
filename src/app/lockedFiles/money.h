#pragma once

#include <QString>

namespace ferrowin {

// Amounts are doubles as the server sends them.

// The number a text holds: a decimal number with blanks around it allowed; anything
// else ("", "null", "1,000", "0x10", a word) counts as 0.
double getDoubleParsed(const QString &text);

// An amount in the en_IN currency form: "₹12,34,567.89", "-₹500.00"; an amount that
// rounds to zero shows as "₹0.00" without a sign.
QString indianPriceFormat(const QString &text);
QString indianPriceFormat(double amount);

// A computed amount brought to three decimals: written with exactly three decimals
// (half a thousandth rounds away from zero) and read back.
double toThreeDecimals(double amount);

// The text a form field shows for an amount: the shortest decimal text that reads back
// to the same number, whole values with one decimal zero (1180 as "1180.0").
QString amountFieldText(double amount);

}  // namespace ferrowin
