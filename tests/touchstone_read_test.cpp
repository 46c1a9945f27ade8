// SPDX-License-Identifier: GPL-3.0-or-later
// The Touchstone reader on texts that show each rule of the format, and the
// change of reference resistance. Files that scikit-rf wrote are read in
// sim_file_test.cpp.
#include "files/touchstone_read.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

namespace kx {
namespace {

using Complex = std::complex<double>;

// Polar to complex with the angle in degrees, as the MA and DB formats give it: Deg(0.5, 90) is
// 0.5i.
Complex Deg(double mag, double deg) {
  return std::polar(mag, deg * std::numbers::pi / 180);
}

// Each text must be accepted, and the network read from it must match in ports, reference
// resistance, frequencies in Hz and S values. In the noise case the frequency drops from 2 back to
// 1, which has to end the data quietly, whereas a 1-port row going back is an error in the next
// test.
TEST(TouchstoneRead, OptionLinesFormatsAndLayouts) {
  struct Case {
    const char* what;
    int ports;
    const char* text;
    double r;
    std::vector<double> f;
    // For two ports that is S11, S12, S21, S22, so the file's 0.1 0.9 0.8 0.2 is expected as 0.1,
    // 0.8, 0.9, 0.2.
    std::vector<Complex> s;  // row by row per point
  } cases[] = {
      {"no option line: GHz, MA, 50 ohm",
       1,
       "1 0.5 90\n2 0.25 -90\n",
       50,
       {1e9, 2e9},
       {Deg(0.5, 90), Deg(0.25, -90)}},
      {"Hz RI", 1, "# Hz S RI R 50\n100 0.1 -0.2\n", 50, {100}, {{0.1, -0.2}}},
      {"a negative magnitude turns the angle round",
       1,
       "# Hz MA\n1 -0.5 0\n",
       50,
       {1},
       {-0.5}},
      {"kHz DB, any order and case, comments, blank lines, CRLF",
       1,
       "! made by hand\r\n#db r 75 khz s\r\n\r\n  10 -6.0206 45 ! a point\r\n"
       "20\t-20\t+180\r\n",
       75,
       {10e3, 20e3},
       {Deg(0.5, 45), Deg(0.1, 180)}},
      {"MHz, a second option line ignored",
       1,
       "# MHZ S MA R 50\n1 1 0\n# HZ S RI R 10\n2 0.5 0\n",
       50,
       {1e6, 2e6},
       {1.0, 0.5}},
      {"an option line after the data begun: the defaults stand",
       1,
       "1 0.5 0\n# HZ RI R 10\n2 0.5 0\n",
       50,
       {1e9, 2e9},
       {0.5, 0.5}},
      {"#GHZ written together",
       1,
       "#GHZ RI\n1.5e-3 0 1\n",
       50,
       {1.5e6},
       {{0, 1}}},
      {"2-port order S11 S21 S12 S22, stored row by row",
       2,
       "# MHz S RI R 50\n1 0.1 0 0.9 0 0.8 0 0.2 0\n",
       50,
       {1e6},
       {0.1, 0.8, 0.9, 0.2}},
      {"2-port point over two lines",
       2,
       "# MHz S RI R 50\n1 0.1 0 0.9 0\n  0.8 0 0.2 0\n2 1 0 0 0 0 0 1 0\n",
       50,
       {1e6, 2e6},
       {0.1, 0.8, 0.9, 0.2, 1.0, 0.0, 0.0, 1.0}},
      {"2-port noise data after the S parameters ends them",
       2,
       "# MHz S RI R 50\n1 0.1 0 0.9 0 0.8 0 0.2 0\n2 0 0 1 0 1 0 0 0\n"
       "! noise\n1 1.5 0.3 20 0.2\n2 1.6 0.3 25 0.2\n",
       50,
       {1e6, 2e6},
       {0.1, 0.8, 0.9, 0.2, 0.0, 1.0, 1.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string reason;
    const auto d = ReadTouchstone(c.text, c.ports, reason);
    // Stops here on a refusal, since the lines below dereference d.
    ASSERT_TRUE(d) << reason;
    EXPECT_EQ(d->ports, c.ports);
    EXPECT_EQ(d->r, c.r);
    // Compared exactly, so scaling by the unit may not leave a rounding error: 1.5e-3 GHz has to
    // give 1.5e6 Hz.
    EXPECT_EQ(d->f, c.f);
    // The loop below indexes d->s by the expected count, so a wrong size must end the test first.
    ASSERT_EQ(d->s.size(), c.s.size());
    for (size_t k = 0; k < c.s.size(); ++k)
      EXPECT_LT(std::abs(d->s[k] - c.s[k]), 1e-5) << k;
  }
}

// Each text must be refused with a reason that names the trouble. The 7000 dB case would be a
// magnitude of 10^350, more than a double holds. A point takes 3 numbers with one port and 9 with
// two: the frequency and a pair for each S parameter.
TEST(TouchstoneRead, TextsThatAreNoSuchFileSayWhy) {
  struct Case {
    int ports;
    const char* text;
    // Only a part of the message, found anywhere in it; where it includes a line number, that is
    // checked too.
    const char* reason;
  } cases[] = {
      {1, "# MHz Z RI R 50\n1 50 0\n", "line 1: the file holds Z parameters"},
      {1, "# MHz S XY R 50\n1 0 0\n", "\"XY\" is not a Touchstone option"},
      {1, "# MHz S RI R\n1 0 0\n", "R needs a reference resistance"},
      {1, "# MHz S RI R -5\n1 0 0\n", "R needs a reference resistance"},
      {1, "# MHz S RI\n1 0,5 0\n", "line 2: \"0,5\" is not a number"},
      {1, "# MHz S RI\n1 nan 0\n", "\"nan\" is not a number"},
      {1, "# MHz S DB\n1 7000 0\n", "line 2: a value beyond any S parameter"},
      {1, "# MHz S RI\n2 0 0\n1 0 0\n", "line 3: the frequencies do not rise"},
      {1, "# MHz S RI\n1 0 0\n1 0 0\n", "the frequencies do not rise"},
      {1, "# MHz S RI\n-1 0 0\n", "a frequency below 0"},
      {1, "# MHz S RI\n1 0 0 2\n", "line 2: a point must start a line"},
      {1, "# MHz S RI\n1 0\n", "the last point is incomplete: 3 numbers"},
      {2, "# MHz S RI\n1 0 0 1 0 1 0\n", "incomplete: 9 numbers make a point"},
      {1, "! nothing\n# MHz S RI\n", "the file holds no data"},
      {1, "", "the file holds no data"},
      {1, "[Version] 2.0\n", "a Touchstone 2 keyword"},
      {3, "1 0 0\n", "only 1- and 2-port files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string reason;
    EXPECT_FALSE(ReadTouchstone(c.text, c.ports, reason));
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
}

// The ending counts in either case and only at the very end of the name; 0 stands for a name that
// gives no 1- or 2-port file.
TEST(TouchstoneRead, PortsFromTheFileName) {
  EXPECT_EQ(TouchstonePorts("/a/b/ant.s1p"), 1);
  EXPECT_EQ(TouchstonePorts("FILTER.S2P"), 2);
  EXPECT_EQ(TouchstonePorts("x.s3p"), 0);
  EXPECT_EQ(TouchstonePorts("s1p"), 0);
  EXPECT_EQ(TouchstonePorts("a.s1p.txt"), 0);
}

// A load and a two-port against another reference come back to the same
// impedances: the load's Z, and the two-port's Z matrix.
TEST(TouchstoneRead, RenormalisedKeepsTheImpedances) {
  const Complex z(30, -45);
  NetworkData one;
  one.r = 75;
  one.f = {1e6};
  // About -0.207 - 0.517i against 75 ohm; the same load against 50 ohm is about 0.050 - 0.534i.
  one.s = {(z - 75.0) / (z + 75.0)};
  const NetworkData at50 = Renormalised(one, 50);
  EXPECT_EQ(at50.r, 50);
  EXPECT_LT(std::abs(at50.s[0] - (z - 50.0) / (z + 50.0)), 1e-12);

  // A series impedance z between the ports, against r: S11 = S22 =
  // z / (z + 2r), S21 = S12 = 2r / (z + 2r).
  auto series = [&](double r) {
    NetworkData d;
    d.ports = 2;
    d.r = r;
    d.f = {1e6};
    // S11 and S21 add up to 1 for any r. As S21 equals S12, this network cannot show the two
    // swapped; the 2-port order case above does.
    const Complex s11 = z / (z + 2 * r), s21 = 2 * r / (z + 2 * r);
    d.s = {s11, s21, s21, s11};
    return d;
  };
  // The expected values come straight from the formula at 50 ohm, not from converting there and
  // back, so an error that cancels itself would still show.
  const NetworkData back = Renormalised(series(75), 50);
  const NetworkData want = series(50);
  for (size_t k = 0; k < 4; ++k)
    EXPECT_LT(std::abs(back.s[k] - want.s[k]), 1e-12) << k;
}

}  // namespace
}  // namespace kx
