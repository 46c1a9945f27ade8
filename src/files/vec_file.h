// SPDX-License-Identifier: GPL-3.0-or-later
// The .vec sweep file: five headerless blocks of little-endian IEEE 754
// numbers: N floats of magnitude readings, N floats of phase readings, N
// doubles of tuning quotients, then start and stop in MHz as floats.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace kx {

// Bytes of a file of `points` points.
size_t VecFileSize(size_t points);

// The file of mag.size() points; ph and words hold as many.
std::string EncodeVec(std::span<const float> mag, std::span<const float> ph,
                      std::span<const double> words, float start, float stop);

// Fills mag, ph and words (mag.size() points each) and the limits from the
// first VecFileSize(points) bytes, which `bytes` must hold.
void DecodeVec(std::string_view bytes, std::span<float> mag,
               std::span<float> ph, std::span<double> words, float& start,
               float& stop);

}  // namespace kx
