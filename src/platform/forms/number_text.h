#pragma once

#include <QStringView>

#include <optional>

namespace ferrowin::forms {

// A decimal number as people type it: blanks allowed around it, an optional sign,
// digits with an optional decimal point and fraction (one side may be empty, not
// both), an optional exponent. Grouping commas, hexadecimal notation, "NaN" and
// "Infinity" are not decimal numbers; nor is a value too large for a double.
std::optional<double> parseDecimalNumber(QStringView text);

// What the numeric check accepts: a decimal number, or a whole number written in
// hexadecimal with a leading "0x" (after an optional sign).
bool isNumericText(QStringView text);

}  // namespace ferrowin::forms
