// SPDX-License-Identifier: GPL-3.0-or-later
// Number <-> text conversions. Everything here is independent of the C
// library's locale (the Qt front end sets LC_ALL from the environment): the
// separators come only from the injected Locale, and the digit work goes
// through std::to_chars / std::from_chars.
#include "core/numbers.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace kx {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A finite non-zero magnitude as significant digits d0 d1 ... dn-1 (no
// trailing zeros, d0 != 0) and the decimal exponent of d0.
struct Digits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The shortest digits that read back as the same value of type T, cut to at
// most `maxDigits` (correctly rounded) where the shortest form is longer.
template <typename T>
Digits ToDigits(T value, int maxDigits) {
  Digits d;
  d.negative = std::signbit(value);
  T mag = std::fabs(value);
  char buf[64];
  auto res =
      std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific);
  std::string s(buf, res.ptr);
  auto ePos = s.find('e');
  std::string mant = s.substr(0, ePos);
  std::string digits;
  for (char c : mant)
    if (IsDigit(c)) digits += c;
  if (static_cast<int>(digits.size()) > maxDigits) {
    res = std::to_chars(buf, buf + sizeof buf, mag,
                        std::chars_format::scientific, maxDigits - 1);
    s.assign(buf, res.ptr);
    ePos = s.find('e');
    mant = s.substr(0, ePos);
    digits.clear();
    for (char c : mant)
      if (IsDigit(c)) digits += c;
  }
  int exponent = 0;
  std::from_chars(s.data() + ePos + 1 + (s[ePos + 1] == '+' ? 1 : 0),
                  s.data() + s.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  d.digits = digits;
  d.exponent = exponent;
  return d;
}

// Plain decimal layout of digits: integer part (at least "0") and fraction
// part (may be empty).
void FixedParts(const Digits& d, std::string& intPart, std::string& fracPart) {
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent >= 0) {
    if (n <= d.exponent + 1) {
      intPart = d.digits + std::string(d.exponent + 1 - n, '0');
      fracPart.clear();
    } else {
      intPart = d.digits.substr(0, d.exponent + 1);
      fracPart = d.digits.substr(d.exponent + 1);
    }
  } else {
    intPart = "0";
    fracPart = std::string(-d.exponent - 1, '0') + d.digits;
  }
}

// The general form of a number: fixed where its exponent is in
// -4..maxFixedExp, otherwise "d.dddE+XX".
std::string GeneralText(const Digits& d, int maxFixedExp, char decimal) {
  std::string out;
  if (d.negative) out += '-';
  if (d.exponent >= -4 && d.exponent <= maxFixedExp) {
    std::string ip, fp;
    FixedParts(d, ip, fp);
    out += ip;
    if (!fp.empty()) out += decimal + fp;
    return out;
  }
  out += d.digits[0];
  if (d.digits.size() > 1) out += decimal + d.digits.substr(1);
  out += 'E';
  out += d.exponent < 0 ? '-' : '+';
  const int e = std::abs(d.exponent);
  if (e < 10) out += '0';
  out += std::to_string(e);
  return out;
}

template <typename T>
std::string FormatGeneral(T value, int maxDigits, int maxFixedExp,
                          char decimal) {
  if (!std::isfinite(value)) return "---";
  if (value == 0) return "0";
  return GeneralText(ToDigits(value, maxDigits), maxFixedExp, decimal);
}

// `value` rounded half away from zero to `decimals` places, working on its
// 15-digit decimal form so that 1.005 rounds as written (to 1.01) and not
// as its binary neighbour 1.00499999... would.
struct Rounded {
  bool negative = false;
  std::string intPart = "0", fracPart;
};

Rounded RoundDecimal(double value, int decimals) {
  Rounded r;
  if (value == 0) {
    r.fracPart = std::string(decimals, '0');
    return r;
  }
  Digits d = ToDigits(value, 15);
  r.negative = d.negative;
  FixedParts(d, r.intPart, r.fracPart);
  const bool up = static_cast<int>(r.fracPart.size()) > decimals &&
                  r.fracPart[decimals] >= '5';
  r.fracPart.resize(decimals, '0');
  if (up) {
    int i = decimals - 1;
    for (; i >= 0; --i) {
      if (r.fracPart[i] == '9') {
        r.fracPart[i] = '0';
      } else {
        ++r.fracPart[i];
        break;
      }
    }
    if (i < 0) {
      int j = static_cast<int>(r.intPart.size()) - 1;
      for (; j >= 0; --j) {
        if (r.intPart[j] == '9') {
          r.intPart[j] = '0';
        } else {
          ++r.intPart[j];
          break;
        }
      }
      if (j < 0) r.intPart.insert(r.intPart.begin(), '1');
    }
  }
  bool zero = true;
  for (char c : r.intPart + r.fracPart)
    if (c != '0') zero = false;
  if (zero) r.negative = false;  // "-0" is never shown
  return r;
}

std::string Join(const Rounded& r, const std::string& intPart,
                 const std::string& fracPart, char decimal) {
  std::string out = r.negative ? "-" : "";
  out += intPart;
  if (!fracPart.empty()) out += decimal + fracPart;
  return out;
}

// Reads a plain decimal made of optional '-', digits, '.', digits and an
// exponent; a value out of the double range gives 0, never inf.
double FromClean(const std::string& clean) {
  double v = 0;
  auto res = std::from_chars(clean.data(), clean.data() + clean.size(), v,
                             std::chars_format::general);
  if (res.ec != std::errc() || !std::isfinite(v)) return 0;
  return v;
}

}  // namespace

double ParseDot(std::string_view text, const Locale& locale) {
  // Blanks and tabs are skipped wherever they stand, as the classic Val
  // does ("1 000" reads 1000).
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  auto isPoint = [&](char c) {
    return c == '.' || (locale.decimal != '.' && c == locale.decimal);
  };
  size_t i = 0;
  const size_t n = text.size();
  auto skip = [&] {
    while (i < n && isBlank(text[i])) ++i;
  };
  std::string clean;
  skip();
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') clean += '-';
    ++i;
  }
  bool anyDigit = false, point = false;
  for (;; ++i) {
    skip();
    if (i >= n) break;
    const char c = text[i];
    if (IsDigit(c)) {
      clean += c;
      anyDigit = true;
    } else if (isPoint(c) && !point) {
      clean += '.';
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0;
  // Exponent: only taken when at least one digit follows the E and sign.
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    size_t j = i + 1;
    std::string exp = "e";
    while (j < n && isBlank(text[j])) ++j;
    if (j < n && (text[j] == '+' || text[j] == '-')) exp += text[j++];
    bool expDigit = false;
    for (; j < n; ++j) {
      if (isBlank(text[j])) continue;
      if (!IsDigit(text[j])) break;
      exp += text[j];
      expDigit = true;
    }
    if (expDigit) clean += exp;
  }
  const double v = FromClean(clean);
  return v == 0 ? 0.0 : v;  // no negative zero
}

std::string FormatLocale(float value, const Locale& locale) {
  return FormatGeneral(value, 7, 6, locale.decimal);
}

std::string FormatLocale(double value, const Locale& locale) {
  return FormatGeneral(value, 15, 14, locale.decimal);
}

std::optional<double> ParseLocale(std::string_view text, const Locale& locale) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  std::string_view t = text.substr(b, e - b);
  std::string clean;
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') clean += '-';
    ++i;
  }
  bool anyDigit = false;
  // Integer part: digits with grouping characters skipped.
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (IsDigit(c)) {
      clean += c;
      anyDigit = true;
    } else if (c == locale.group && c != locale.decimal) {
      continue;
    } else {
      break;
    }
  }
  if (i < t.size() && t[i] == locale.decimal) {
    clean += '.';
    for (++i; i < t.size() && IsDigit(t[i]); ++i) {
      clean += t[i];
      anyDigit = true;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    clean += 'e';
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) clean += t[i++];
    bool expDigit = false;
    for (; i < t.size() && IsDigit(t[i]); ++i) {
      clean += t[i];
      expDigit = true;
    }
    if (!expDigit) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  double v = 0;
  auto res = std::from_chars(clean.data(), clean.data() + clean.size(), v,
                             std::chars_format::general);
  if (res.ptr != clean.data() + clean.size()) return std::nullopt;
  if (res.ec == std::errc::result_out_of_range) {
    // Too small is zero; too large is no number a field can hold.
    const auto ePos = clean.find('e');
    if (ePos != std::string::npos && clean[ePos + 1] == '-') return 0.0;
    return std::nullopt;
  }
  if (res.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
  return v == 0 ? 0.0 : v;
}

std::string CommandText(double value) {
  if (!std::isfinite(value)) return "---";
  if (value == 0) return " 0";
  std::string s = GeneralText(ToDigits(value, 15), 14, '.');
  std::string out;
  if (s[0] == '-') {
    out = "-";
    s.erase(0, 1);
  } else {
    out = " ";
  }
  if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
  return out + s;
}

std::string FormatHash2(double value, const Locale& locale) {
  return FormatUpTo(value, 2, locale);
}

std::string FormatUpTo(double value, int decimals, const Locale& locale) {
  if (!std::isfinite(value)) return "---";
  Rounded r = RoundDecimal(value, decimals);
  std::string frac = r.fracPart;
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  return Join(r, r.intPart, frac, locale.decimal);
}

std::string FormatGrouped(double value, const Locale& locale) {
  if (!std::isfinite(value)) return "---";
  Rounded r = RoundDecimal(value, 0);
  std::string grouped;
  const int n = static_cast<int>(r.intPart.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) grouped += locale.group;
    grouped += r.intPart[i];
  }
  return Join(r, grouped, {}, locale.decimal);
}

std::string FormatFixed(double value, const Locale& locale) {
  if (!std::isfinite(value)) return "---";
  Rounded r = RoundDecimal(value, 2);
  return Join(r, r.intPart, r.fracPart, locale.decimal);
}

double RoundEven(double value) {
  if (!std::isfinite(value)) return value;
  const double r = std::round(value);  // half away from zero
  if (std::fabs(r - value) == 0.5) return 2.0 * std::round(value / 2.0);
  return r;
}

}  // namespace kx
