// SPDX-License-Identifier: GPL-3.0-or-later
// Reference traces read from files: our own .csv export, or a Touchstone
// .s1p / .s2p through the one Touchstone reader the virtual analyser uses.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kx {

struct ReferenceData {
  std::vector<double> freq;   // Hz, as the file lists them
  std::vector<double> level;  // dB, 20 log10 of the magnitude
  bool reflection = true;     // S11 (an SWR can be drawn), else S21
};

// A reference keeps at most this many points, so that it costs a sweep's
// drawing no more than a wide chart's columns do: the lowest and the highest
// level of each of kReferencePoints / 2 equal runs of a larger file, in
// their order, so that a narrow dip or peak stays.
inline constexpr size_t kReferencePoints = 16384;

// `name` decides the kind by its extension (letter case ignored). An .s2p
// gives S21 when `transmission`, else S11; Touchstone data are taken
// against 50 ohm, as the analyser measures. False with the reason when the
// text is not such a file or holds no point.
bool ReadReference(const std::string& name, const std::string& text,
                   bool transmission, ReferenceData& out, std::string& reason);

}  // namespace kx
