// SPDX-License-Identifier: GPL-3.0-or-later
// The window made larger (or smaller) than designed. The chart's span on
// each axis takes all the extra (or missing) pixels: what lies before the
// chart stays, what lies after it moves with the far edge, and a point over
// the chart moves with the chart.
#pragma once

#include "core/control.h"

namespace kx {

struct AxisStretch {
  double from = 0, to = 0;  // the chart's span on this axis, twips
  int extra = 0;            // pixels beyond the designed size, or missing

  // Extra pixels at model coordinate `t` (twips).
  double Shift(double t) const {
    if (extra == 0 || t <= from) return 0;
    if (t >= to) return extra;
    return extra * (t - from) / (to - from);
  }
  double ToPixels(double t) const { return t / kTwipsPerPixel + Shift(t); }
};

struct WindowStretch {
  AxisStretch x, y;
};

}  // namespace kx
