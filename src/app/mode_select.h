// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kx {
struct App;
// ButtonClick of Toolbar1, with the clicked button's key.
void SelectMode(App& app, const std::string& key);
}  // namespace kx
