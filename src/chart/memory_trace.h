// SPDX-License-Identifier: GPL-3.0-or-later
// Colours for traces drawn under the live ones.
#pragma once

#include <cstdint>

namespace kx {

// A trace colour at half brightness (each of red, green and blue halved).
int32_t HalfBright(int32_t colour);

}  // namespace kx
