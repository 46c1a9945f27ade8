// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_file.h"

#include <charconv>
#include <cmath>

#include "core/numbers.h"

namespace kx {

namespace {

const char kLineEnd[] = "\r\n";

// "." whatever the locale; the general form gives the digit counts and the
// exponent form (E+08) the readers expect.
const Locale kPointLocale{'.', ','};

// The plotting tools' number form drops the 0 before the point: .5, -.25.
std::string DropLeadingZero(std::string s) {
  const size_t at = (!s.empty() && s[0] == '-') ? 1 : 0;
  if (s.size() > at + 1 && s[at] == '0' && s[at + 1] == '.') s.erase(at, 1);
  return s;
}

std::string CsvNumber(double v) {
  return DropLeadingZero(FormatLocale(v, kPointLocale));
}
std::string CsvNumber(float v) {
  return DropLeadingZero(FormatLocale(v, kPointLocale));
}

// To 2 decimals, halves to even. The product with 100 may round onto a
// half that the value itself is not; its exact error says which way.
double RoundEven2(double x) {
  const double y = x * 100;
  if (!std::isfinite(y)) return x;
  double r = RoundEven(y);
  const double err = std::fma(x, 100.0, -y);
  if (err != 0 && std::fabs(y - std::trunc(y)) == 0.5)
    r = err > 0 ? std::ceil(y) : std::floor(y);
  return r / 100;
}

template <class T>
std::string ShortestCell(T v) {
  if (!std::isfinite(v)) return {};
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

std::string CsvCell(double v) { return ShortestCell(v); }
std::string CsvCell(float v) { return ShortestCell(v); }

std::string CsvTable(const std::vector<std::string>& headings,
                     const std::vector<std::vector<std::string>>& rows) {
  // Linux ends a line with a line feed alone.
  constexpr char kSystemLineEnd[] = "\n";
  std::string text;
  for (size_t k = 0; k < headings.size(); ++k)
    text += (k ? ",\"" : "\"") + headings[k] + "\"";
  text += kSystemLineEnd;
  for (const std::vector<std::string>& row : rows) {
    for (size_t k = 0; k < row.size(); ++k) text += (k ? "," : "") + row[k];
    text += kSystemLineEnd;
  }
  return text;
}

std::string CsvText(const std::vector<CsvPoint>& points, float start,
                    float stop) {
  std::string text = "\"Frequency(Hz)\",\"Return Loss(dB)\",\"Phase(deg)\"";
  text += kLineEnd;
  for (const CsvPoint& p : points) {
    text += CsvNumber(RoundEven(p.freq)) + "," +
            CsvNumber(RoundEven2(p.returnLoss)) + "," +
            CsvNumber(RoundEven2(p.phase));
    text += kLineEnd;
  }
  text += CsvNumber(start) + "," + CsvNumber(stop);
  text += kLineEnd;
  return text;
}

}  // namespace kx
