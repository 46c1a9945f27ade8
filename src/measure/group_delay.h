// SPDX-License-Identifier: GPL-3.0-or-later
// Group delay from the slope of the transmission phase. The detector reads
// the phase's size only, 0 to 180 degrees, so the phase folds at 0 and 180;
// a passive through's phase falls with frequency, and the slope's sign
// unfolds it. Points at a fold, where the sign cannot be told, are not
// measured.
#pragma once

#include <cstdint>
#include <vector>

#include "measure/edges.h"

namespace kx {
struct Result;

// Per point, in sweep order.
struct FoldedPhase {
  std::vector<double> freq;    // Hz
  std::vector<double> deg;     // |phase| as the detector reads it, 0 to 180
  std::vector<uint8_t> known;  // 1 where measured
};

// The phase of a transmission result as the detector read it.
FoldedPhase FoldedPhaseOf(const Result& result);

inline constexpr int kGdAperture = 5;        // points
inline constexpr int kGdMostAperture = 999;  // as many as its box holds
// Within this of 0 or 180 degrees the two signs of a reading lie within the
// detector's noise of each other.
inline constexpr double kGdFoldMarginDeg = 1;

struct GroupDelay {
  std::vector<double> freq;     // Hz, as given
  std::vector<double> seconds;  // per point; NaN where not measured
  std::vector<uint8_t> atFold;  // 1 where a fold hid the phase's sign
};

// The slope of the unfolded phase fitted over `aperture` points round each
// point (a wider aperture is smoother and blurs more). Points not known or
// at a fold have no value, and the fits pass over them; so has a point
// whose aperture holds fewer than half its points.
GroupDelay GroupDelayOf(const FoldedPhase& phase, int aperture = kGdAperture,
                        double foldMarginDeg = kGdFoldMarginDeg);

// The group delay at a frequency, between the measured points either side.
Answer GroupDelayAt(const GroupDelay& gd, double freqHz);
// Its largest less its smallest value over the measured points from loHz
// to hiHz: the ripple across a filter's pass band.
Answer GroupDelayRipple(const GroupDelay& gd, double loHz, double hiHz);

}  // namespace kx
