// The window made larger than designed. The chart's span on each axis takes
// all the extra pixels: what lies before the chart stays, what lies after it
// moves with the far edge, and a point over the chart moves with the chart.
#pragma once

namespace kx {

struct AxisStretch {
  double from = 0, to = 0;  // the chart's span on this axis, twips
  int extra = 0;            // pixels beyond the designed size

  // Extra pixels at model coordinate `t` (twips).
  double Shift(double t) const {
    if (extra <= 0 || t <= from) return 0;
    if (t >= to) return extra;
    return extra * (t - from) / (to - from);
  }
  double ToPixels(double t) const { return t / 15.0 + Shift(t); }
};

struct WindowStretch {
  AxisStretch x, y;
};

}  // namespace kx
