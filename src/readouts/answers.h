// SPDX-License-Identifier: GPL-3.0-or-later
// The answers frames: the antenna's SWR bandwidths and resonance in
// Reflection mode while the best point is sought, the filter's pass band in
// Transmission mode.
#pragma once

namespace kx {
struct App;
struct Result;

// Shows the frame of the mode and writes its boxes from `result` ("---" and
// the reason in the tooltip wherever the sweep cannot give a value).
void ShowAnswers(App& app, const Result& result);

}  // namespace kx
