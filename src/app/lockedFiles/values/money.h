#pragma once

#include <QString>

#include <optional>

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
// The text a digits-only field shows for an amount, so that an edit in place changes only
// what the user changed: a whole amount as its digits (1500 as "1500"); another as
// amountFieldText, which such a field cannot take apart without changing the amount.
QString wholeAmountFieldText(double amount);

// The most digits an amount typed at the front desk may have before its point: more than
// any club can owe, and sums of such amounts stay exact.
inline constexpr int kMaxAmountDigits = 12;
inline const QString kAmountTooLargeMessage = QStringLiteral("Amount Cannot Exceed 12 Digits");

// What is wrong with the form of a typed amount, or nothing: plain digits with an optional
// sign and point (blanks around allowed), at most kMaxAmountDigits before the point.
// Anything else a number parser might take ("1e3", "0x10", "inf") is not numeric here, so
// the amount stored is the amount typed. An empty text is left to the numeric check.
std::optional<QString> plainAmountProblem(const QString &text);

}  // namespace ferrowin
