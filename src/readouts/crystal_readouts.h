// SPDX-License-Identifier: GPL-3.0-or-later
// The crystal results frame of Xtal mode and its through reference.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/crystal_entry.h"
#include "core/outside_interfaces.h"
#include "measure/crystal.h"
#include "model/crystal_state.h"

namespace kx {
struct Calibration;
struct Result;

// The measured points of a result: frequency (Hz) and |S21| (dB), the level
// less the through reference where one is held; where one is, the phase
// reading (degrees) and the through reference's there too (else no phase).
struct CrystalSweep {
  std::vector<double> freq, s21Db, phaseDeg, throughPhaseDeg;
};
CrystalSweep CrystalSweepOf(const Result& result, const CrystalReference& ref);

// What fraXtal shows of a fit of the sweep on show: each box's text and
// tooltip (the tooltip saying what the reference was, `referenceHeld`),
// the values "Add" appends, and whether Add can.
struct CrystalReadout {
  struct Box {
    std::string text, tooltip;
  };
  // txtXtalFs, Rm, Lm, Cm, Fp, C0 and Q.
  std::array<Box, kCrystalFields> boxes;
  CrystalValues shown;
  bool addEnabled = false;
  std::string addTooltip;
};
CrystalReadout CrystalReadoutOf(const CrystalFit& fit, bool referenceHeld,
                                const Locale& loc);

// The through reference from a result measured in Xtal mode: its levels
// and phases, each as the smooth curve it lies on where it lies on one
// (SmoothThrough), with the limits and point count of its sweep.
CrystalReference CrystalReferenceOf(const Result& result,
                                    const Calibration& cal);
// Whether a reference was taken at other limits or another point count.
bool CrystalReferenceStale(const CrystalReference& ref, float start, float stop,
                           int32_t champ);

// A positive value with an SI prefix and four significant digits, in the
// locale's form: "10.13 mH", "25.00 fF".
std::string FormatEngineering(double value, const std::string& unit,
                              const Locale& locale);

}  // namespace kx
