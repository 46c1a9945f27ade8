// SPDX-License-Identifier: GPL-3.0-or-later
// The .cal file: what a bridge calibration took, as text with "." as the
// decimal point whatever the locale. A version line, the limits and point
// count, the kit, the capacitor, when it was taken, then per point its index,
// frequency and each standard's raw readings (counts):
//
//   Korvex bridge calibration 1
//   start 1000000
//   stop 30000000
//   champ 500
//   open_fF 0 0 0 0
//   short_pH 0 0 0 0
//   delay_ps 0
//   load_ohm 50
//   series_pF 100
//   taken 1767222341
//   points 500
//   # index freq open_mag open_ph short_mag short_ph load_mag load_ph ...
//   1 1058000 523 12 ...
//
// Lines starting with "#" are comments.
#pragma once

#include <string>
#include <string_view>

#include "core/cal_kit.h"

namespace kx {

std::string CalFileText(const CalTaken& cal);

// Reads what CalFileText wrote. False with the reason (naming the line)
// when the text is not such a file; `cal` is then left as it was.
bool ParseCalFile(std::string_view text, CalTaken& cal, std::string& reason);

// The file at `path`, through the guarded reader; false with the reason.
bool ReadCalFile(const std::string& path, CalTaken& cal, std::string& reason);
// Written whole or not at all; false with the reason.
bool WriteCalFile(const std::string& path, const CalTaken& cal,
                  std::string& reason);

// Where the last calibration is kept between runs, in the program's data
// folder; empty where there is none.
std::string KeptCalPath();

}  // namespace kx
