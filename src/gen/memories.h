// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kx {
struct App;
void OnSetMemory(App& app, int k);
void OnRecallMemories(App& app);
}  // namespace kx
