// SPDX-License-Identifier: GPL-3.0-or-later
// Reference traces read from files: our own .csv export, or a Touchstone
// .s1p / .s2p (a small reader of our own: option line, comments, the
// DB / MA / RI forms and the frequency units).
#pragma once

#include <string>
#include <vector>

namespace kx {

struct ReferenceData {
  std::vector<double> freq;   // Hz, as the file lists them
  std::vector<double> level;  // dB, 20 log10 of the magnitude
  bool reflection = true;     // S11 (an SWR can be drawn), else S21
};

// `name` decides the kind by its extension (letter case ignored). An .s2p
// gives S21 when `transmission`, else S11. False with the reason when the
// text is not such a file or holds no point.
bool ReadReference(const std::string& name, const std::string& text,
                   bool transmission, ReferenceData& out, std::string& reason);

}  // namespace kx
