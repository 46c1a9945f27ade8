// SPDX-License-Identifier: GPL-3.0-or-later
// Number <-> text conversions shared by the whole program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/outside_interfaces.h"

namespace kx {

// Leading number of a box text, "." as decimal point; stops at the first
// character it cannot use; empty text gives 0. Where the locale's decimal
// separator is not ".", that separator is taken as a decimal point too, so a
// number the program wrote with FormatLocale reads back with its fraction.
double ParseDot(std::string_view text, const Locale& locale);

// The number with the locale's decimal separator, no grouping, no leading
// blank; at most 7 significant digits for a float, 15 for a double.
std::string FormatLocale(float value, const Locale& locale);
std::string FormatLocale(double value, const Locale& locale);

// A number written with the locale's decimal and grouping separators;
// nullopt when the text is no number.
std::optional<double> ParseLocale(std::string_view text, const Locale& locale);

// A number as a serial command line: leading blank for 0 and positive
// values, "-" for negative ones, "." as decimal point, no 0 before the point,
// at most 15 significant digits.
std::string CommandText(double value);

// Format patterns with the locale's separators.
std::string FormatHash2(double value, const Locale& locale);    // "##0.##"
std::string FormatGrouped(double value, const Locale& locale);  // "##,##0"
std::string FormatFixed(double value, const Locale& locale);    // "Fixed"
// At most `decimals` decimals, no trailing zeros ("##0.##" is 2).
std::string FormatUpTo(double value, int decimals, const Locale& locale);

// Rounding to nearest with ties to even, as the program uses everywhere a
// value is taken to a whole number.
double RoundEven(double value);

}  // namespace kx
