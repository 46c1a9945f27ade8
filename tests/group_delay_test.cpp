// SPDX-License-Identifier: GPL-3.0-or-later
// Group delay from the folded transmission phase: through every fold of a
// delay line, with noise, gaps and a sweep taken downwards; the value at a
// frequency and the ripple over a band. Against scikit-rf on the virtual
// analyser's filter: answers_test.cpp.
#include "measure/group_delay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace kx {
namespace {

// `points` readings from `start` in steps of `step` of a phase (degrees,
// any size) as the detector gives it: its size within -180..180.
template <class Phase>
FoldedPhase Folded(double start, double step, size_t points, Phase phase,
                   double noiseDeg = 0, uint32_t seed = 1) {
  std::mt19937 rng(seed);
  std::normal_distribution<double> noise(0, noiseDeg);
  FoldedPhase p;
  for (size_t k = 0; k < points; ++k) {
    const double f = start + step * static_cast<double>(k);
    const double wrapped = std::remainder(phase(f), 360.0);
    p.freq.push_back(f);
    p.deg.push_back(std::clamp(
        std::fabs(wrapped) + (noiseDeg > 0 ? noise(rng) : 0), 0.0, 180.0));
    p.known.push_back(1);
  }
  return p;
}

int Count(const std::vector<uint8_t>& v) {
  return static_cast<int>(std::count(v.begin(), v.end(), 1));
}

TEST(GroupDelay, ADelayLineReadsItsDelayThroughEveryFold) {
  // 150 ns over 1 to 30 MHz: 3.1 degrees a point, a fold every 58 points.
  constexpr double kTau = 150e-9;
  const double step = 29e6 / 500;
  auto line = [](double phase0) {
    return [phase0](double f) { return phase0 - 360 * f * kTau; };
  };
  const int folds = static_cast<int>(360 * 29e6 * kTau / 180);
  struct Case {
    const char* what;
    double phase0;
    bool down;
    int gap;  // every gap-th point not measured
    double noiseDeg;
    double tol;  // share of the delay
  } cases[] = {
      {"from +30 degrees", 30, false, 0, 0, 1e-9},
      {"from a fold at 0", 0, false, 0, 0, 1e-9},
      {"from -170 degrees", -170, false, 0, 0, 1e-9},
      {"taken downwards", 30, true, 0, 0, 1e-9},
      {"every ninth point not measured", 30, false, 9, 0, 1e-9},
      // 5 points 58 kHz apart, 0.13 degrees of noise: 2.4 ns rms.
      {"the detector's noise", 30, false, 0, 0.13, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FoldedPhase p = Folded(1e6, step, 501, line(c.phase0), c.noiseDeg);
    if (c.down) {
      std::reverse(p.freq.begin(), p.freq.end());
      std::reverse(p.deg.begin(), p.deg.end());
    }
    for (int k = c.gap; c.gap > 0 && k < 501; k += c.gap) p.known[k] = 0;
    const GroupDelay gd = GroupDelayOf(p);
    ASSERT_EQ(gd.seconds.size(), 501u);
    int measured = 0;
    double worst = 0;
    for (size_t i = 0; i < 501; ++i) {
      if (std::isnan(gd.seconds[i])) {
        // Only a point not known or at a fold has no value...
        EXPECT_TRUE(!p.known[i] || gd.atFold[i]) << i;
        continue;
      }
      ++measured;
      // ...and no point beside a fold spikes.
      worst = std::max(worst, std::fabs(gd.seconds[i] / kTau - 1));
    }
    EXPECT_LT(worst, c.tol);
    // A few points at each fold, no more.
    EXPECT_GE(Count(gd.atFold), folds / 2);
    EXPECT_LE(Count(gd.atFold), 2 * (folds + 1));
    EXPECT_GE(measured + Count(gd.atFold) + (c.gap ? 501 / c.gap : 0), 501);
    std::printf("%s: %d folds marked, worst %.2g of the delay\n", c.what,
                Count(gd.atFold), worst);
  }
}

TEST(GroupDelay, ValueAtAFrequencyAndRippleAcrossABand) {
  // A delay rising linearly from 100 ns at 5 MHz by 20 ns a MHz: the phase
  // is a parabola, whose slope a centred fit finds exactly.
  auto phase = [](double f) {
    const double x = f - 5e6;
    return -360 * (100e-9 * x + 0.5 * 20e-15 * x * x);
  };
  const FoldedPhase p = Folded(5e6, 10e3, 401, phase);
  const GroupDelay gd = GroupDelayOf(p, 7);
  auto delay = [](double f) { return 100e-9 + 20e-15 * (f - 5e6); };
  for (double f : {6e6, 7.003e6, 8.5e6}) {
    const Answer a = GroupDelayAt(gd, f);
    ASSERT_TRUE(a.Found()) << a.why;
    EXPECT_NEAR(a.value, delay(f), 1e-12) << f;
  }
  const Answer ripple = GroupDelayRipple(gd, 8e6, 6e6);
  ASSERT_TRUE(ripple.Found()) << ripple.why;
  EXPECT_NEAR(ripple.value, delay(8e6) - delay(6e6), 0.4e-9);  // a fold's gap
  // Nothing to read outside the points, nor in a band without two.
  EXPECT_FALSE(GroupDelayAt(gd, 4e6).Found());
  EXPECT_FALSE(GroupDelayAt(gd, NAN).Found());
  EXPECT_FALSE(GroupDelayRipple(gd, 6e6, 6.005e6).Found());
  EXPECT_FALSE(GroupDelayAt(GroupDelayOf({}), 6e6).Found());
}

}  // namespace
}  // namespace kx
