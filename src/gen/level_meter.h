// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kx {
struct App;
class AnalyserLink;
// Every tick, after the generator controls; reads a point through the
// window's link while the output is on.
void LevelMeter(App& app, AnalyserLink& link);
}  // namespace kx
