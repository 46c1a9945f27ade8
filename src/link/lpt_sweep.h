#pragma once

#include "model/sweep.h"

namespace kx {
struct App;
// One whole sweep over the parallel port into Adc_mag / Adc_ph, and into
// `out` the points read, at the frequencies their words make; with `measure`
// false the words are loaded but nothing is read.
void LptSweep(App& app, bool measure, Sweep& out);
}  // namespace kx
