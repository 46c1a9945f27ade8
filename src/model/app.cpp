// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/app.h"

#include <cmath>
#include <ctime>

namespace kx {

// Stores the ports, reads the wall clock through a replaceable function and rounds colour settings
// to integers.
App::App(const Ports& ports) : io(ports) {}

int64_t Session::WallSeconds() const {
  return wallClock ? wallClock() : static_cast<int64_t>(std::time(nullptr));
}

int32_t App::Colour(float value) {
  double r = std::nearbyint(static_cast<double>(value));
  // Negated so that NaN, which fails both comparisons, also gives 0.
  if (!(r >= INT32_MIN && r <= INT32_MAX)) return 0;
  return static_cast<int32_t>(r);
}

}  // namespace kx
