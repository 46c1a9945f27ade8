// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kx {
struct App;
class AnalyserLink;
void GeneratorControls(App& app);  // every tick, every mode
// End of the tick in Generator mode. It and the output switch talk through
// the window's link and show what the link tells of its faults.
void GeneratorOutput(App& app, AnalyserLink& link);
void OnStartClick(App& app, AnalyserLink& link);
void OnUpClick(App& app);
void OnDownClick(App& app);
void OnResetClick(App& app);
void OnSliderClick(App& app);
}  // namespace kx
