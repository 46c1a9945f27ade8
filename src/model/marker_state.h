// SPDX-License-Identifier: GPL-3.0-or-later
// What the three markers read and what the readouts derived from them keep:
// the point indexes, the reflection magnitude, inductance and capacitance of
// each, the cable loss and the span between markers 1 and 2, and the best
// point that marker 3 follows.
#pragma once

#include <cstdint>

namespace kx {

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
};

}  // namespace kx
