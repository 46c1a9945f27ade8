// SPDX-License-Identifier: GPL-3.0-or-later
// Detector readings to level, phase, reflection coefficient, Rs, Xs, SWR
// and |Z|.
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace kx {

struct PointResult {
  float GammaMag = 0, GammaRe = 0, GammaIm = 0, Rs = 0, Xs = 0, Swr = 0,
        Zmag = 0;
};

// The reflection magnitude of a level in dB, and its SWR (no finite value
// for a magnitude of exactly 1).
float GammaOfLevel(double levelDb);
float SwrOfGamma(float gammaMag);
// Rs and Xs of a reflection coefficient as magnitudes, at reference
// impedance z.
void SeriesRX(double z, double gr, double gi, float& rs, float& xs);

// A double stored in a 32-bit float. Beyond the float range the value
// becomes infinite, as a plain narrowing would on this hardware, but without
// leaning on a conversion the language leaves undefined.
inline float StoreFloat(double v) {
  if (v > FLT_MAX) return std::numeric_limits<float>::infinity();
  if (v < -FLT_MAX) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

// Element i of a per-point array, 0 for an index the array does not hold
// (a marker or pass index beyond the arrays reads as an empty reading
// instead of memory that is not there).
inline float PointValue(const std::vector<float>& values, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < values.size() ? values[i]
                                                               : 0.0f;
}

// Runs f(i) for i = 0, step, 2 * step, ... while i <= champ, with champ
// narrowed to the 16-bit index of a pass first. The index is counted in an
// int: one step past 32767 can then neither overflow nor wrap round to a
// negative index that would never end the loop. A step below 1 would never
// end it either and counts as 1.
template <class F>
void ForEachPassPoint(int32_t champ, int16_t step, F&& f) {
  const int last = static_cast<int16_t>(champ);
  const int by = step < 1 ? 1 : step;
  for (int i = 0; i <= last; i += by) f(i);
}

}  // namespace kx
