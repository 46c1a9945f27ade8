// The kept sweep on the chart is drawn in its traces' colours at half
// brightness, dashed, under the live ones (see DrawTraces).
#pragma once

#include <cstdint>

namespace kx {

// A trace colour at half brightness (each of red, green and blue halved).
int32_t HalfBright(int32_t colour);

}  // namespace kx
