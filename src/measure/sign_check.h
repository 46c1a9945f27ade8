// SPDX-License-Identifier: GPL-3.0-or-later
// The sign of the reactance from two sweeps: the load as it is (A), and the
// load behind a known series capacitor (B). A capacitor of reactance Xc
// turns |X| into |X - Xc| where X > 0 and into |X| + Xc where X < 0; the two
// outcomes lie 2 min(|X|, Xc) apart, and each point takes the sign whose
// outcome sweep B matches.
#pragma once

#include <string>

#include "measure/result.h"
#include "model/signed_sweep.h"

namespace kx {

// Tuning of the decision, exposed for the tests that probe its edges.
struct SignCheckLimits {
  // The outcomes must lie this many noise deviations apart...
  double separationSigmas = 3;
  // ...and sweep B must lie this many nearer the chosen one than the other.
  double marginSigmas = 2;
  // R may move by this many noise deviations plus this share of R (a real
  // capacitor has some loss, its leads some length) plus this many ohm.
  double rSigmas = 3, rShare = 0.05, rOhm = 1;
  // Points either side whose scatter gives a point's noise.
  int noiseWindow = 8;
  // The detector's error that no scatter shows (its angle folds at 0 and
  // 180 degrees): a point's noise is at least what these move |X| by.
  // Within foldDeg of the fold the angle's floor is foldFloorDeg.
  double phaseFloorDeg = 0.1, levelFloorDb = 0.05;
  double foldDeg = 3, foldFloorDeg = 0.4;
  // A point is real only while its noise bound stays below this share of
  // the reference.
  double realShare = 0.1;
};

// The signed sweep from sweep A and sweep B, taken over the same limits and
// point count, with a capacitor of `seriesPf` inserted for B; R and X are
// taken against `z0` (the results' own reference). Points not valid in
// both are not valid.
SignedSweep CheckSign(const Result& a, const Result& b, double seriesPf,
                      double z0, const SignCheckLimits& limits = {});

// Whether the series capacitor is in, from a live sweep against sweeps A
// (without it) and B (with it), taken over the same points: at the points
// where the capacitor moved the reflection clearly beyond the detector's
// noise, the live sweep lies nearer the one or the other. Unknown where too
// few points tell, or they do not agree (the load or a cable moved).
enum class CapacitorSeen : uint8_t { Unknown, In, Out };
CapacitorSeen SeriesCapacitorSeen(const Result& a, const Result& b,
                                  const Result& live);

// What the dialog says about a finished check: how many points were sure,
// and what to look at when the capacitor seems wrong.
std::string SignCheckSummary(const SignedSweep& s);

// The inductance (H, X > 0) or capacitance (F, X < 0) a reactance equals at
// a frequency; NaN where none (X or f of 0 or not finite).
double InductanceOf(double x, double freqHz);
double CapacitanceOf(double x, double freqHz);

// Texts for the readouts in the locale's form: X with its sign ("-12.34";
// "0 (real)"; " ?" after an unsure sign), and the element it equals
// ("1.234 µH", "456.78 pF", "---" for none).
std::string SignedReactanceText(const SignedPoint& p, const Locale& loc);
std::string ElementText(double x, double freqHz, const Locale& loc);

}  // namespace kx
