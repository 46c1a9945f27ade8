// SPDX-License-Identifier: GPL-3.0-or-later
// A sweep taken by korvex-cli, written to the file its name asks for: the
// window's own writers for .s1p, .csv and .vec, and a .json of every
// point's values for scripts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "measure/bridge_cal.h"
#include "measure/result.h"
#include "model/settings.h"

namespace kx::cli {

enum class OutputKind { None, S1p, Csv, Vec, Json };
// By the file name's extension, in any case.
OutputKind OutputKindOf(const std::string& path);

// A calibration applied to the sweep: the corrected points, one per index
// of the sweep (not established where no correction was made).
struct Correction {
  std::string file;
  std::vector<CorrectedPoint> points;
  int corrected = 0;
};

// What the .json names besides the points.
struct SweepFacts {
  std::string settingsFile, port, mode;
  int average = 1;
};

// The bytes of `kind` for the result; false with the reason when there is
// nothing to write.
bool OutputBytes(OutputKind kind, const Result& r, const Settings& s,
                 const SweepFacts& facts, const Correction* cal,
                 std::string& bytes, std::string& reason);

}  // namespace kx::cli
