// Placeholder until this module is written.
#include "core/numbers.h"

#include "app/app.h"

namespace kx {

double ParseDot(std::string_view, const Locale&) { return 0; }
std::string FormatLocale(float, const Locale&) { return {}; }
std::string FormatLocale(double, const Locale&) { return {}; }
std::optional<double> ParseLocale(std::string_view, const Locale&) { return {}; }
std::string CommandText(double) { return {}; }
std::string FormatHash2(double, const Locale&) { return {}; }
std::string FormatGrouped(double, const Locale&) { return {}; }
std::string FormatFixed(double, const Locale&) { return {}; }
double RoundEven(double v) { return v; }

}  // namespace kx
