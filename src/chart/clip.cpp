// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/clip.h"

#include <algorithm>
#include <cmath>

namespace kx {

// Cuts a segment to a box by narrowing its parameter range t0 to t1 edge by edge; the ends change
// only on success.
bool ClipToBox(float left, float top, float right, float bottom, float& x1,
               float& y1, float& x2, float& y2) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) ||
      !std::isfinite(y2))
    return false;
  const double dx = double{x2} - x1, dy = double{y2} - y1;
  double t0 = 0, t1 = 1;
  // Keeps the part where p * t <= q.
  auto keep = [&](double p, double q) {
    // Parallel to this edge, the segment is inside or outside it as a whole.
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  // For x from -10 to 30 in a box from 0 to 20, t is cut to 0.25 to 0.75.
  if (!keep(-dx, double{x1} - left) || !keep(dx, right - double{x1}) ||
      !keep(-dy, double{y1} - top) || !keep(dy, bottom - double{y1}))
    return false;
  auto inX = [&](double v) {
    return static_cast<float>(std::clamp(v, double{left}, double{right}));
  };
  auto inY = [&](double v) {
    return static_cast<float>(std::clamp(v, double{top}, double{bottom}));
  };
  // The second end is still worked out from the old x1 and y1.
  const float nx1 = inX(x1 + t0 * dx), ny1 = inY(y1 + t0 * dy);
  x2 = inX(x1 + t1 * dx);
  y2 = inY(y1 + t1 * dy);
  x1 = nx1;
  y1 = ny1;
  return true;
}

}  // namespace kx
