// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kx {
namespace {

// kDot and kComma hold the same two characters in swapped roles, so taking one role for the other
// changes the number: "12,5" is 125 to ParseLocale under kDot and 12.5 under kComma.
const Locale kDot{'.', ','};     // decimal '.', grouping ','
const Locale kComma{',', '.'};   // decimal ',', grouping '.'
const Locale kSpaced{',', ' '};  // decimal ',', grouping ' '

// The expected values are plain doubles because ParseDot has no failure result: text without a
// number is expected as 0, the same as a real zero.
struct TextCase {
  const char* text;
  double dot, comma, spaced;  // expected under kDot, kComma, kSpaced
};

// ParseDot stops at the first character that cannot continue the number and keeps what it has. In
// "1,2.3" the comma ends the number under kDot, giving 1; under kComma it is the decimal, so the
// later point is a second one and the result is 1.2. A grouping comma or point is not skipped, or
// "144,5" would read 1445 under kDot.
TEST(NumbersParseDot, ReadsLeadingNumberUnderEachLocale) {
  const std::vector<TextCase> cases = {
      {"", 0, 0, 0},
      {"30", 30, 30, 30},
      {"  1.5", 1.5, 1.5, 1.5},
      {"\t-2.25abc", -2.25, -2.25, -2.25},
      {"+7", 7, 7, 7},
      {"144,5", 144, 144.5, 144.5},  // locale decimal accepted besides '.'
      {"0,66", 0, 0.66, 0.66},
      {"1.2.3", 1.2, 1.2, 1.2},  // a second point ends the number
      {"1,2.3", 1, 1.2, 1.2},
      {".16", 0.16, 0.16, 0.16},
      {"-.25", -0.25, -0.25, -0.25},
      {"1 000", 1000, 1000, 1000},  // blanks are skipped like the classic Val
      {"1.8E+08", 1.8e8, 1.8e8, 1.8e8},
      {"1e-5", 1e-5, 1e-5, 1e-5},
      {"2E", 2, 2, 2},  // an E without digits is not an exponent
      {"2E+x", 2, 2, 2},
      {"abc", 0, 0, 0},
      {"-", 0, 0, 0},
      {".", 0, 0, 0},
      {"---", 0, 0, 0},
      {"1e400", 0, 0, 0},  // beyond a double: read as 0, never inf
      {"-1e400", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(ParseDot(c.text, kDot), c.dot);
    EXPECT_DOUBLE_EQ(ParseDot(c.text, kComma), c.comma);
    EXPECT_DOUBLE_EQ(ParseDot(c.text, kSpaced), c.spaced);
  }
  // EXPECT_DOUBLE_EQ takes -0 and +0 as equal, so the missing sign needs its own check.
  EXPECT_FALSE(std::signbit(ParseDot("-0", kDot)));
}

struct FormatCase {
  double value;
  const char* dot;
  const char* comma;
};

// Seven significant digits decide the form. 9999999 still fits and stays plain, 12345678 needs
// eight and becomes 1.234568E+07. On the small side 0.0001 stays plain and 1e-5 turns to 1E-05. No
// grouping character is ever expected here.
TEST(NumbersFormatLocale, FloatKeepsSevenDigitsShortestForm) {
  const std::vector<FormatCase> cases = {
      {0, "0", "0"},
      {0.66, "0.66", "0,66"},  // not 0.660000026
      {0.1, "0.1", "0,1"},
      {-9.84, "-9.84", "-9,84"},
      {160, "160", "160"},
      {1440, "1440", "1440"},
      {1234567, "1234567", "1234567"},
      {12345678, "1.234568E+07", "1,234568E+07"},
      {9999999, "9999999", "9999999"},
      {1.8e8, "1.8E+08", "1,8E+08"},
      {1e-5, "1E-05", "1E-05"},
      {1e-4, "0.0001", "0,0001"},
      {-3.25e-6, "-3.25E-06", "-3,25E-06"},
      {1.0 / 3.0, "0.3333333", "0,3333333"},
      {17.67, "17.67", "17,67"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dot);
    // The cast selects the seven-digit form. Passed as a double, 12345678 would print in full, as
    // the fifteen-digit test below expects.
    const float f = static_cast<float>(c.value);
    EXPECT_EQ(FormatLocale(f, kDot), c.dot);
    EXPECT_EQ(FormatLocale(f, kComma), c.comma);
  }
  EXPECT_EQ(FormatLocale(-0.0f, kDot), "0");
}

// The limit moves to fifteen digits: 123456789012345 has exactly fifteen and stays plain, while
// 1e15 has sixteen and takes an exponent.
TEST(NumbersFormatLocale, DoubleKeepsFifteenDigits) {
  const std::vector<FormatCase> cases = {
      {0.1, "0.1", "0,1"},
      {0.1 + 0.2, "0.3", "0,3"},  // 0.30000000000000004 cut to 15 digits
      {1440.31999, "1440.31999", "1440,31999"},
      {81017999, "81017999", "81017999"},
      {12345678, "12345678", "12345678"},
      {123456789012345, "123456789012345", "123456789012345"},
      {1e15, "1E+15", "1E+15"},
      {2.5e-7, "2.5E-07", "2,5E-07"},
      {1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
      {-144.5, "-144.5", "-144,5"},
      {1e100, "1E+100", "1E+100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dot);
    EXPECT_EQ(FormatLocale(c.value, kDot), c.dot);
    EXPECT_EQ(FormatLocale(c.value, kComma), c.comma);
  }
}

TEST(NumbersFormat, NonFiniteShowsDashesWhichDoNotParse) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double v : {inf, -inf, nan}) {
    EXPECT_EQ(FormatLocale(v, kDot), "---");
    EXPECT_EQ(FormatLocale(static_cast<float>(v), kComma), "---");
    EXPECT_EQ(FormatHash2(v, kDot), "---");
    EXPECT_EQ(FormatGrouped(v, kDot), "---");
    EXPECT_EQ(FormatFixed(v, kDot), "---");
    EXPECT_EQ(CommandText(v), "---");
  }
  // Only ParseLocale can tell the dashes from a number; ParseDot turns them into 0.
  EXPECT_FALSE(ParseLocale("---", kDot).has_value());
  EXPECT_EQ(ParseDot("---", kDot), 0);
}

// The program writes boxes with FormatLocale and reads them with ParseDot:
// the value must survive under every locale.
TEST(NumbersRoundTrip, FormatLocaleThenParseDotKeepsValue) {
  for (const Locale& loc : {kDot, kComma, kSpaced}) {
    // These values have few digits, so printing loses nothing. 1.0 / 3.0 would fail here: cut to
    // fifteen digits, it comes back further off than the four ULPs EXPECT_DOUBLE_EQ allows.
    for (double v : {144.5, 0.1, -9.84, 1440.0, 1.8e8, 2.5e-7, 0.66}) {
      SCOPED_TRACE(v);
      EXPECT_DOUBLE_EQ(ParseDot(FormatLocale(v, loc), loc), v);
      const float f = static_cast<float>(v);
      EXPECT_FLOAT_EQ(static_cast<float>(ParseDot(FormatLocale(f, loc), loc)),
                      f);
    }
  }
}

// An empty optional means the text is refused, which keeps bad input apart from a real 0.
struct LocaleCase {
  const char* text;
  std::optional<double> dot, comma, spaced;
};

// Unlike ParseDot, ParseLocale must use up the whole text, so "12abc" is refused. Grouping
// characters are dropped without checking for groups of three: "1.0" is 10 under kComma. After the
// decimal they are refused, as in "1.234,5" under kDot. Overflow is refused, but underflow such as
// "1e-400" gives 0.
TEST(NumbersParseLocale, ReadsSeparatorsOfTheLocale) {
  const std::nullopt_t no = std::nullopt;
  const std::vector<LocaleCase> cases = {
      {"0,66", 66, 0.66, 0.66},
      {"12,5", 125, 12.5, 12.5},
      {"1.0", 1, 10, no},
      {"0.0", 0, 0, no},
      {"10", 10, 10, 10},
      {" -3.5 ", -3.5, -35, no},
      {"+2", 2, 2, 2},
      {"1,234.5", 1234.5, no, no},
      {"1.234,5", no, 1234.5, no},
      {"1 234,5", no, no, 1234.5},
      {"1,5E+3", 15e3, 1.5e3, 1.5e3},
      {"2e-3", 2e-3, 2e-3, 2e-3},
      {"", no, no, no},
      {"   ", no, no, no},
      {"-", no, no, no},
      {"abc", no, no, no},
      {"12abc", no, no, no},
      {"1e", no, no, no},
      {"1e400", no, no, no},
      {"1e-400", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // ASSERT_EQ leaves only the lambda, so an empty result is not dereferenced and the other
    // locales are still checked.
    auto check = [&](const Locale& loc, std::optional<double> want) {
      auto got = ParseLocale(c.text, loc);
      ASSERT_EQ(got.has_value(), want.has_value());
      if (want) {
        EXPECT_DOUBLE_EQ(*got, *want);
      }
    };
    check(kDot, c.dot);
    check(kComma, c.comma);
    check(kSpaced, c.spaced);
  }
}

// CommandText takes no locale. A blank stands where a minus would, and the zero before the point
// is dropped: 0.16 gives " .16" and -0.25 gives "-.25".
TEST(NumbersCommandText, SerialFormWithLeadingBlankAndPoint) {
  const std::vector<std::pair<double, const char*>> cases = {
      {0, " 0"},
      {-0.0, " 0"},
      {1, " 1"},
      {238609294, " 238609294"},
      {-5, "-5"},
      {0.16, " .16"},
      {-0.25, "-.25"},
      {12.5, " 12.5"},
      {1.0 / 3.0, " .333333333333333"},
      {123456789012345, " 123456789012345"},
      {1e15, " 1E+15"},
  };
  for (const auto& [v, want] : cases) {
    EXPECT_EQ(CommandText(v), want) << v;
  }
}

// hash2 has up to two decimals without trailing zeros, fixed has exactly two, and grouped has
// none: 9.899 gives 9.9, 9.90 and 10.
struct PatternCase {
  double value;
  const char* hash2;
  const char* fixed;
  const char* grouped;  // under kDot
};

// Ties move away from zero, so 0.125 gives 0.13 where half-to-even would give 0.12. Rounding comes
// before grouping: 999.5 becomes 1000, then "1,000".
TEST(NumbersPatterns, RoundHalfAwayOnTheDecimalValue) {
  const std::vector<PatternCase> cases = {
      {30, "30", "30.00", "30"},
      {16.5, "16.5", "16.50", "17"},
      {-3.2, "-3.2", "-3.20", "-3"},
      {2000, "2000", "2000.00", "2,000"},
      {1.005, "1.01", "1.01", "1"},  // binary 1.00499.. rounds as written
      {0.125, "0.13", "0.13", "0"},
      {2.675, "2.68", "2.68", "3"},
      {-0.125, "-0.13", "-0.13", "0"},
      {9.899, "9.9", "9.90", "10"},
      {19.8, "19.8", "19.80", "20"},
      {0.999, "1", "1.00", "1"},
      {99.995, "100", "100.00", "100"},
      {0, "0", "0.00", "0"},
      {-0.001, "0", "0.00", "0"},  // negative zero is never shown
      {-0.0, "0", "0.00", "0"},
      {0.004, "0", "0.00", "0"},
      {200000, "200000", "200000.00", "200,000"},
      {-1234.4, "-1234.4", "-1234.40", "-1,234"},
      {1234567.5, "1234567.5", "1234567.50", "1,234,568"},
      {70, "70", "70.00", "70"},
      {999.5, "999.5", "999.50", "1,000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatHash2(c.value, kDot), c.hash2);
    EXPECT_EQ(FormatFixed(c.value, kDot), c.fixed);
    EXPECT_EQ(FormatGrouped(c.value, kDot), c.grouped);
  }
}

TEST(NumbersPatterns, UseLocaleSeparators) {
  EXPECT_EQ(FormatHash2(16.5, kComma), "16,5");
  EXPECT_EQ(FormatFixed(9.9, kComma), "9,90");
  EXPECT_EQ(FormatFixed(0, kSpaced), "0,00");
  EXPECT_EQ(FormatGrouped(200000, kComma), "200.000");
  EXPECT_EQ(FormatGrouped(-1234567, kSpaced), "-1 234 567");
  EXPECT_EQ(FormatHash2(1.01, kSpaced), "1,01");
}

// The last case is the largest double below 0.5; adding 0.5 and taking the floor would wrongly
// give 1. 4.5e9 lies beyond 32-bit integers.
TEST(NumbersRoundEven, TiesGoToEven) {
  const std::vector<std::pair<double, double>> cases = {
      {0.5, 0},       {1.5, 2},
      {2.5, 2},       {-0.5, -0},
      {-1.5, -2},     {-2.5, -2},
      {2.4, 2},       {2.6, 3},
      {-2.6, -3},     {3, 3},
      {1e16, 1e16},   {238609294.5, 238609294},
      {4.5e9, 4.5e9}, {0.49999999999999994, 0},
  };
  for (const auto& [v, want] : cases) {
    EXPECT_EQ(RoundEven(v), want) << v;
  }
  // NaN never equals itself, so it cannot be a row in the table.
  EXPECT_TRUE(std::isnan(RoundEven(std::nan(""))));
}

}  // namespace
}  // namespace kx
