// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kx {
struct App;
void GeneratorControls(App& app);  // every tick, every mode
void GeneratorOutput(App& app);    // end of the tick in Generator mode
void OnStartClick(App& app);
void OnUpClick(App& app);
void OnDownClick(App& app);
void OnResetClick(App& app);
void OnSliderClick(App& app);
}  // namespace kx
