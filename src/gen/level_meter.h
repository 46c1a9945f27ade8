// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kx {
struct App;
void LevelMeter(App& app);  // every tick, after the generator controls
}  // namespace kx
