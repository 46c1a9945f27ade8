// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge calibration as the results take it: the solved error boxes,
// the sweep frame they cover, the last sign check through them and the
// reference plane's move along a line. A raw result becomes a corrected
// one: each point whose sign is established carries the corrected Gamma
// and everything derived from it, every other point holds no value ("---"
// in the readouts, a gap on the chart). Raw readings, then the sign, then
// the correction, then the derived quantities.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "measure/bridge_cal.h"
#include "measure/result.h"
#include "model/signed_sweep.h"

namespace kx {

// A sign check through the calibration.
struct CheckedSign {
  std::shared_ptr<const Sweep> a;      // its sweep A, the device as it is
  BridgeSweep reading;                 // what the bridge read in A
  std::vector<CorrectedPoint> points;  // A corrected, signed by B
  std::vector<SignPick> picks;         // what it took, for later sweeps
  // R + jX of the established points (the port extension applied), as
  // the Smith chart, the signed readouts and the export read a check.
  SignedSweep signedSweep;
};

struct BridgeCorrection {
  std::shared_ptr<const BridgeCal> cal;
  // The sweep the standards were taken over: limits (Hz) and last index.
  float start = 0, stop = 0;
  int32_t champ = 0;
  // One-way delay of the line the reference plane moves along, seconds.
  double portDelayS = 0;
  BridgeCalLimits limits;
  // The last sign check over the same frame; null when there is none.
  std::shared_ptr<const CheckedSign> check;
};

// Whether it corrects a sweep: one of the reflection path taken in a
// reflection mode, over its limits and point count.
bool Covers(const BridgeCorrection& c, const Sweep& s);
// Gamma at f with the reference plane moved along the port extension.
Complex Extended(const BridgeCorrection& c, Complex g, double f);

// The sign check's raw results A and B (capacitor seriesPf) through the
// calibration; null where it does not cover A's sweep or B is of another
// frame.
std::shared_ptr<const CheckedSign> CheckThrough(const BridgeCorrection& c,
                                                const Result& a,
                                                const Result& b,
                                                double seriesPf);
// What the sign check's dialog says of it.
std::string CheckedSignSummary(const SignedSweep& s);

// The raw result corrected where `c` covers its sweep; as it is elsewhere.
// The check's sweep A takes the check's own values; a later sweep keeps a
// check's sign where its reading is still the one checked.
Result Corrected(Result raw, const BridgeCorrection& c);

}  // namespace kx
