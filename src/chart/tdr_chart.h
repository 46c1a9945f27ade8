// SPDX-License-Identifier: GPL-3.0-or-later
// The time domain's chart: a response of the signed sweep against one-way
// distance, drawn as segments and texts onto a picture with its grid and
// values, the faults of the table by their numbers and the cursor.
#pragma once

#include <cstdint>
#include <vector>

#include "core/control.h"
#include "core/outside_interfaces.h"
#include "measure/time_domain.h"

namespace kx {

// What the chart draws of a response: band pass as return loss, or low
// pass as the impedance of the impulse or of the step.
enum class TdrCurve : uint8_t { ReturnLoss, Impulse, Step };

struct TdrLook {
  int32_t background = kBlack, grid = 0x505050, gridText = 0xA0A0A0;
  int32_t trace = 0xFF00, reference = kRed, threshold = 0x808080;
  int32_t cursor = kRed, fault = kWhite;
  TdrCurve view = TdrCurve::ReturnLoss;
  double toM = 0;  // the distance at the plot's right edge
  double thresholdDb = kTdrThresholdDb;
  double cursorM = -1;           // m; negative for none
  double z0 = 50;                // the Ω views' reference
  std::vector<TdrFault> faults;  // numbered from 1 in this order
  Locale locale;
  bool operator==(const TdrLook&) const = default;
};

// The plot's box inside the picture, in its twips: the rest holds the
// scales' values.
struct TdrPlot {
  float left = 0, top = 0, right = 0, bottom = 0;
};
TdrPlot TdrPlotOf(const Control& pic);

// How far the chart shows when no span is asked for: half as far again as
// the farthest fault, at least ten resolutions, never beyond the response.
double TdrAutoSpanM(const TimeResponse& r, const std::vector<TdrFault>& faults);

// The value of a view at a grid point of the response: dB or ohm.
double TdrViewValue(const TimeResponse& r, TdrCurve view, size_t i);

// Clears the picture and draws the grid with its values, the response from
// 0 to look.toM, the threshold (return loss), the reference impedance (ohm
// views), the nine largest faults and the cursor. Every point of the curve is a
// point of the response's own grid; nothing lies outside the plot. A response
// that is not done draws nothing at all.
void DrawTdr(Control& pic, const TimeResponse& r, const TdrLook& look);

// The distance under x (the picture's twips) on a chart drawn with `look`;
// NaN off the plot.
double TdrDistanceAt(const Control& pic, const TdrLook& look, float x);

}  // namespace kx
