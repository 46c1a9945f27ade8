// SPDX-License-Identifier: GPL-3.0-or-later
// One crystal of the matching list: the seven values the crystal frame
// showed when it was added, its running number and when it was added.
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace kx {

// The values in the crystal frame's order.
enum CrystalField {
  kCrystalFs,
  kCrystalRm,
  kCrystalLm,
  kCrystalCm,
  kCrystalFp,
  kCrystalC0,
  kCrystalQ
};
inline constexpr int kCrystalFields = 7;

struct CrystalValues {
  // Hz, ohm, H, F, Hz, F, and Q; NaN where the frame shows none.
  std::array<double, kCrystalFields> v = {
      std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::quiet_NaN()};
  bool Complete() const {
    for (double x : v)
      if (!std::isfinite(x)) return false;
    return true;
  }
  bool operator==(const CrystalValues&) const = default;
};

struct CrystalEntry {
  int number = 0;
  std::string time;  // local time, "2026-12-24 23:05:41"
  CrystalValues values;
  bool operator==(const CrystalEntry&) const = default;
};

}  // namespace kx
