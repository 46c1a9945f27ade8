// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kx {
struct App;
void OnSaveS1p(App& app);  // mnuSaveS1p
bool WriteS1pFile(App& app, std::string& reason);
}  // namespace kx
