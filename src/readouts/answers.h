// SPDX-License-Identifier: GPL-3.0-or-later
// The answers frames: the antenna's SWR bandwidths and resonance in
// Reflection mode while the best point is sought, the filter's pass band in
// Transmission mode. Each frame's boxes come back as texts and tooltips
// ("---" and the reason wherever the sweep cannot give a value).
#pragma once

#include <string>

#include "core/outside_interfaces.h"
#include "model/sweep.h"

namespace kx {
struct Calibration;
struct GroupDelay;
struct Result;

struct AnswerBox {
  std::string text, tooltip;
  bool operator==(const AnswerBox&) const = default;
};

// fraAntenna: txtSwr2Lo .. txtResR.
struct AntennaBoxes {
  AnswerBox swr2Lo, swr2Hi, swr2Bw, swr15Lo, swr15Hi, swr15Bw, resF, resR;
};
AntennaBoxes AntennaBoxesOf(const Result& result, const Locale& loc);

// fraFilter: txtFilIL .. txtFilGDRipple; the level is read against the
// through calibration `cal` holds, if any, and `gd` is the result's group
// delay.
struct FilterBoxes {
  AnswerBox il, f0, bw3, bw6, shape, gd, gdRipple;
};
FilterBoxes FilterBoxesOf(const Result& result, const Calibration& cal,
                          const GroupDelay& gd, const Locale& loc);

// A delay as the boxes show it: ns below a microsecond, then us, ms and s.
std::string DelayText(double seconds, const Locale& loc);

// Which frame is on show: the antenna's with the best point it is read
// round (`bestShown`), the filter's in Transmission mode; neither in the
// generator.
struct AnswerFrames {
  bool antenna = false, filter = false;
};
AnswerFrames AnswerFramesOf(bool analyser, Mode mode, bool bestShown);

}  // namespace kx
