// SPDX-License-Identifier: GPL-3.0-or-later
// The marker table: every quantity at markers 1 and 2 and at the best point,
// whatever traces are on, and the step from marker 1 to marker 2.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/outside_interfaces.h"

namespace kx {
struct Result;
struct SignedSweep;
struct GroupDelay;

struct MarkerTableInputs {
  std::array<int32_t, 3> point = {0, 0, 0};  // Mkr1Point .. Mkr3Point
  // Marker 1 and 2 switched on, the best point on show.
  std::array<bool, 3> on = {false, false, false};
  bool transmission = false;  // the columns of the transmission path
  // Reflection: the sign check's sweep over the result's points, or null;
  // where it has a point, Xs, the phase and the L or C carry its sign.
  const SignedSweep* signedSweep = nullptr;
  // The result is corrected by the bridge calibration, signedSweep its own
  // signs.
  bool corrected = false;
  // Transmission: the group delay of the result, or null.
  const GroupDelay* groupDelay = nullptr;
  Locale locale;
};

struct MarkerTable {
  std::vector<std::string> headings;
  // M1, M2, the best point, M2 - M1; a cell without a value is empty.
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> tips;  // per row, why it is empty or signed
};

MarkerTable MarkerTableOf(const Result& result, const MarkerTableInputs& in);

}  // namespace kx
