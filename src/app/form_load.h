#pragma once

namespace kx {
struct App;
// Load event of chart1. Expects settings and limits loaded.
void FormLoad(App& app);

// The two steps of the Load event that reach the port, also run when the
// user switches to another port. Port start-up: serial, Hold checked with
// the port closed; otherwise the control-register pulses.
void PortStartUp(App& app);
// The clear load of the synthesiser, on the parallel port only.
void SynthesiserClear(App& app);
}  // namespace kx
