// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/memory_trace.h"

namespace kx {

// Halves three colour bytes in one shift, masking off bits that cross between them.
int32_t HalfBright(int32_t colour) {
  const auto rgb = static_cast<uint32_t>(colour) & 0xFFFFFFu;
  return static_cast<int32_t>((rgb >> 1) & 0x7F7F7Fu);
}

}  // namespace kx
