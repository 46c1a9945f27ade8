// SPDX-License-Identifier: GPL-3.0-or-later
// Touchstone 1.1 one-port text (.s1p): S11 in dB and angle per frequency.
#pragma once

#include <string>
#include <vector>

namespace kx {

struct OnePortSweep {
  // One entry a point, in rising frequency.
  std::vector<double> frequencyHz;
  std::vector<double> s11Db;
  std::vector<double> angleDeg;
  double z0 = 50;                     // reference resistance, ohm
  std::vector<std::string> comments;  // one "!" line each, before the data
};

// The file's text: the comment lines, the option line "# HZ S DB R <z0>",
// then one line a point. Numbers use "." whatever the locale: frequencies
// and z0 in their shortest exact form, dB and angle to four decimals.
// Lines end with LF.
std::string TouchstoneText(const OnePortSweep& sweep);

// A number in its shortest form that reads back exactly, without exponent.
std::string ExactNumber(double v);

}  // namespace kx
