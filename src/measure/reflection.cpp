// SPDX-License-Identifier: GPL-3.0-or-later
// The reflection arithmetic of one point, evaluated in double precision and
// stored in 32-bit floats where the program keeps the results.
#include "measure/reflection.h"

#include <cmath>

namespace kx {

float GammaOfLevel(double levelDb) {
  return StoreFloat(1 / std::pow(10.0, levelDb / 20));
}

float SwrOfGamma(float gammaMag) {
  // GammaMag exactly 1 (a 0 dB level) has no finite SWR.
  return StoreFloat(std::fabs((double{gammaMag} + 1) / (1 - double{gammaMag})));
}

void SeriesRX(double z, double gr, double gi, float& rs, float& xs) {
  const double d = (1 - gr) * (1 - gr) + gi * gi;
  xs = StoreFloat(std::fabs(2 * gi / d * z));
  rs = StoreFloat(std::fabs((1 - gr * gr - gi * gi) / d * z));
}

}  // namespace kx
