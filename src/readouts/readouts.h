// SPDX-License-Identifier: GPL-3.0-or-later
// The readouts of the three markers, computed from a result and plain
// inputs and returned as the texts, colours and values the window shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/outside_interfaces.h"

namespace kx {
struct Result;

// A marker line's point index: Champ / W x X1 to the nearest whole number
// (ties to even), then to the nearest multiple of Step; markers 1 and 2 are
// clamped to Step .. Champ (`clamp`), marker 3 is not.
int32_t LinePoint(float x1, float width, int32_t champ, int16_t step,
                  bool clamp);

// The cable loss readouts: half the level at each marker (kept as
// CableLossM1/M2), and the texts of txtMinCL, txtMaxCL and txtAvgCL.
struct CableLossReadout {
  float m1 = 0, m2 = 0;
  std::string min, max, avg;
};
CableLossReadout ReadCableLoss(const Result& result, int32_t mkr1, int32_t mkr2,
                               const Locale& loc);

// The span between markers 1 and 2 (kept as MkrBandwidth) and the texts of
// txtBandwidth and txtQ.
struct BandwidthQReadout {
  double bandwidth = 0;
  std::string bandwidthText, qText;
};
BandwidthQReadout ReadBandwidthQ(const Result& result, int32_t mkr1,
                                 int32_t mkr2, const Locale& loc);

// The cable length for a marker span of `bandwidth` Hz: the velocity factor
// read from its box's text (kept as InputVelFactor) and txtMeters' text.
struct CableLengthReadout {
  float velFactor = 0;
  std::string metres;
};
CableLengthReadout ReadCableLength(double bandwidth, const std::string& vfText,
                                   int16_t pll, const Locale& loc);

// What the marker readouts read besides the result: the points, the
// window's switches and the settings they use.
struct ReadoutInputs {
  std::array<int32_t, 3> point = {0, 0, 0};  // Mkr1Point .. Mkr3Point
  float R2d = 0, Z_value = 0;
  int16_t DDS_PLL = 1;
  int32_t xsColour = 0;  // the Xs trace's, for the plain heading
  std::string vfText;    // txt_VF
  Locale locale;
  // The trace switches, which colour their columns.
  bool swr = false, z = false, rl = false, ph = false, rs = false, xs = false;
  bool mkr1 = false, mkr2 = false;  // chkMkr1, chkMkr2
  bool full = false;                // chkMkrFull
  bool lc = false;                  // chkXJ
  bool bestShown = false;           // marker 3 on show
  bool cableLength = false;         // fraCableLength visible
};

// One marker's boxes, in the order of the columns.
struct MarkerReadout {
  std::string freq, swr, z, rl, ph, rs, xs;
  int32_t swrColour = 0, zColour = 0, rlColour = 0, phColour = 0, rsColour = 0,
          xsColour = 0;
  float gamma = 0;       // Mkr*Gamma
  float uh = 0, pf = 0;  // Mkr*UH, Mkr*PF; markers 1 and 2 only
};

struct MarkerReadouts {
  std::array<MarkerReadout, 3> marker;
  CableLossReadout loss;
  BandwidthQReadout bandQ;
  CableLengthReadout length;
  // The reactance as L or C (chkXJ): the headings, and the boxes of
  // markers 1 and 2.
  std::string xsHeading, lcHeading, lc1, lc2;
  int32_t xsHeadingColour = 0, lcHeadingColour = 0;
  bool lcShown = false;  // lblMkrXJ; the boxes follow their markers
  // The groups on show.
  bool dataReadout = false, bandwidthFrame = false, bestRow = false;
};

// Every readout from the phase on, in the order they build on each other:
// phase, level and frequency from the result, the cable loss, bandwidth and
// Q and cable length in their places, then the rest from the texts as
// shown, so every value agrees with the rounded figures on the screen.
MarkerReadouts ReadMarkers(const Result& result, const ReadoutInputs& in);

}  // namespace kx
