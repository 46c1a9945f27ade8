// SPDX-License-Identifier: GPL-3.0-or-later
// File > Open Reference... and File > Clear References: traces from files
// drawn like the memory trace, kept until the user drops them.
#pragma once

namespace kx {
struct App;
void OnOpenReference(App& app);
void OnClearReferences(App& app);
}  // namespace kx
