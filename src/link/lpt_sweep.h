#pragma once

namespace kx {
struct App;
// One whole sweep over the parallel port into Adc_mag / Adc_ph.
void LptSweep(App& app);
}  // namespace kx
