#pragma once

namespace kx {
struct App;
// One whole sweep over the parallel port into Adc_mag / Adc_ph; with
// `measure` false the words are loaded but nothing is read.
void LptSweep(App& app, bool measure);
}  // namespace kx
