// SPDX-License-Identifier: GPL-3.0-or-later
// Cable loss at the markers and cable length from the marker span.
#include "measure/cable.h"

#include "measure/result.h"

namespace kx {

CableLoss CableLossAt(const Result& result, long m1, long m2) {
  auto level = [&](long i) {
    const ResultPoint* p = result.At(i);
    return p ? p->level : kNaN;
  };
  CableLoss r;
  // The signal runs through the cable twice: the one-way loss is half.
  r.m1 = StoreFloat(level(m1) / 2);
  r.m2 = StoreFloat(level(m2) / 2);
  r.avg = (r.m1 + r.m2) / 2;
  return r;
}

double CableLengthMetres(double spanHz, float velFactor, int16_t pll) {
  // One phase period between the markers is one wavelength of round trip;
  // the 0.0001 Hz keeps a zero span finite.
  return 300000000.0 / (spanHz + 0.0001) / 2 * velFactor * pll;
}

}  // namespace kx
