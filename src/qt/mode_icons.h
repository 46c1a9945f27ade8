// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <string>

namespace kx {
// A small picture for each mode button, drawn here rather than loaded.
QIcon MakeModeIcon(const std::string& mode);
// The program's own logo, for the splash, the About box and the window.
QPixmap MakeLogo(int size);
}  // namespace kx
