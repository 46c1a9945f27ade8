// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kx {
struct App;
void OnExit(App& app);    // mnuExit: parks the hardware, then unloads
void OnUnload(App& app);  // Unload of chart1 (also the close button)
}  // namespace kx
