// SPDX-License-Identifier: GPL-3.0-or-later
// Colours for traces drawn under the live ones.
#pragma once

#include <array>
#include <cstdint>

#include "core/control.h"

namespace kx {

// A trace colour at half brightness (each of red, green and blue halved).
int32_t HalfBright(int32_t colour);

// The pens of the kept traces: the memory's and each reference's, one
// colour each. They stay apart from the trace and marker colours a user
// starts with and from each other, and read on the chart's background:
// light ones on a dark chart, dark ones on a light one.
struct KeptColours {
  int32_t memory = 0;
  std::array<int32_t, kMaxReferences> references{};
  bool operator==(const KeptColours&) const = default;
};
KeptColours KeptColoursOn(int32_t background);

}  // namespace kx
