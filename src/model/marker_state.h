// SPDX-License-Identifier: GPL-3.0-or-later
// What the three markers read and what the readouts derived from them keep:
// the point indexes, the reflection magnitude, inductance and capacitance of
// each, the cable loss and the span between markers 1 and 2, and the best
// point that marker 3 follows.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace kx {

// The frequencies the chart's width spans: of the sweep on show, or the
// limits while none is.
struct MarkerSpan {
  double start = 0, stop = 0;  // Hz at the left and the right edge
  bool operator==(const MarkerSpan&) const = default;
};

// What marker 1 or 2 stands for while the span changes under it.
struct KeptMarker {
  double hz = std::numeric_limits<double>::quiet_NaN();
  // Where its line was put: a line found elsewhere was moved since, and
  // stands for the frequency it is on now.
  float x = std::numeric_limits<float>::quiet_NaN();
  bool outside = false;  // waiting at the nearer edge of a span without hz
};

struct MarkerState {
  // Point indexes, from the marker lines.
  int32_t Mkr1Point = 0, Mkr2Point = 0, Mkr3Point = 0;
  // From the level readouts' texts.
  float Mkr1Gamma = 0, Mkr2Gamma = 0, Mkr3Gamma = 0;
  // Microhenry and picofarad, as the two-decimal texts give them.
  float Mkr1UH = 0, Mkr2UH = 0, Mkr1PF = 0, Mkr2PF = 0;
  double MkrBandwidth = 0;                 // Hz between markers 1 and 2
  float CableLossM1 = 0, CableLossM2 = 0;  // dB, half the level at each
  // The best point of the tick's search.
  float BestMag = 0, BestIndex = 0;
  // "Minimum" was checked when a file's name came on show, which unchecks
  // it: a measured sweep on show keeps its best point and antenna answers,
  // and the box is checked again once the name goes.
  bool MinimumKept = false;
  // Markers 1 and 2 keep their frequency when the span changes
  // (mnuMkrKeepFreq), rather than their place on the chart.
  bool keepFrequency = true;
  std::array<KeptMarker, 2> kept;
  MarkerSpan span;  // the span the lines were last placed on
  bool spanKnown = false;
};

}  // namespace kx
