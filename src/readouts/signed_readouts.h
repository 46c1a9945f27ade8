// SPDX-License-Identifier: GPL-3.0-or-later
// The marker readouts on a signed sweep: Xs with its sign and the L or C it
// equals, under the heading "Xs (checked)".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/outside_interfaces.h"

namespace kx {
struct SignedSweep;

// The Xs and L or C texts of markers 1 and 2 at their points of a held
// signed sweep ("---" where it has no valid point), and marker 3's Xs where
// its point is valid.
struct SignedReadouts {
  std::array<std::string, 2> xs, lc;
  std::optional<std::string> xs3;
};
SignedReadouts SignedReadoutsOf(const SignedSweep& s,
                                const std::array<int32_t, 3>& points,
                                const Locale& loc);

}  // namespace kx
