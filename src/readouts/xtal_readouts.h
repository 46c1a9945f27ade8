// SPDX-License-Identifier: GPL-3.0-or-later
// The crystal results frame of Xtal mode and its through reference.
#pragma once

#include <string>
#include <vector>

#include "core/ports.h"
#include "measure/crystal.h"

namespace kx {
struct App;

struct Result;
struct XtalReference;

// The measured points of a result: frequency (Hz) and |S21| (dB), the level
// less the through reference where one is held; where one is, the phase
// reading (degrees) and the through reference's there too (else no phase).
struct XtalSweep {
  std::vector<double> freq, s21Db, phaseDeg, throughPhaseDeg;
};
XtalSweep XtalSweepOf(const Result& result, const XtalReference& ref);

// Writes the boxes of fraXtal from a fit of the sweep on show.
void ShowCrystal(App& app, const CrystalFit& fit);

// cmdXtalRef: stores the levels and phases of the sweep on show as the
// reference, each as the smooth curve it lies on where it lies on one
// (SmoothThrough).
void OnXtalRef(App& app);
// A reference taken at other limits or another point count is dropped.
void DropStaleXtalRef(App& app);

// A positive value with an SI prefix and four significant digits, in the
// locale's form: "10.13 mH", "25.00 fF".
std::string FormatEngineering(double value, const std::string& unit,
                              const Locale& locale);

}  // namespace kx
