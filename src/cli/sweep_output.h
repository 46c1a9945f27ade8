// SPDX-License-Identifier: GPL-3.0-or-later
// A sweep taken by korvex-cli, written to the file its name asks for: the
// window's own writers for .s1p, .csv and .vec, and a .json of every
// point's values for scripts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exports/sweep_exports.h"
#include "measure/result.h"
#include "model/settings.h"

namespace kx::cli {

enum class OutputKind { None, S1p, Csv, Vec, Json };
// By the file name's extension, in any case.
OutputKind OutputKindOf(const std::string& path);

// The bridge calibration a corrected result was measured under: its file
// and what the .s1p's comments say of it.
struct Correction {
  std::string file;
  S1pCorrection s1p;
};

// What the .json names besides the points.
struct SweepFacts {
  std::string settingsFile, port, mode;
  int average = 1;
};

// The bytes of `kind` for the result; false with the reason when there is
// nothing to write. `cal` names the calibration of a corrected result.
bool OutputBytes(OutputKind kind, const Result& r, const Settings& s,
                 const SweepFacts& facts, const Correction* cal,
                 std::string& bytes, std::string& reason);

}  // namespace kx::cli
