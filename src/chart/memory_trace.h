// The kept sweep on the chart: its level and SWR traces, drawn under the
// live ones.
#pragma once

#include <cstdint>

namespace kx {
struct App;

// A trace colour at half brightness (each of red, green and blue halved).
int32_t HalfBright(int32_t colour);

// Draws the memory's level trace (while chkRL is checked) and SWR trace
// (while chkSWR is checked), dashed, in the traces' colours at half
// brightness. Each is a chain through its points; a point without a finite
// value is left out, and a point the synthesiser cannot make breaks the
// chain. Nothing is drawn while no memory is held.
void DrawMemoryTraces(App& app);

}  // namespace kx
