// SPDX-License-Identifier: GPL-3.0-or-later
// File names typed into a save dialog.
#pragma once

#include <string>

namespace kx {

// The extension of the first pattern of a dialog filter in the
// "Description (*.ext)|*.ext|" form, without the dot ("vec"); empty when the
// first pattern names none ("*").
std::string FilterExtension(const std::string& filter);

// `name` with ".ext" added when its last part has no extension of its own;
// a name with one, an empty name and an empty `ext` are kept as they are.
std::string WithDefaultExtension(const std::string& name,
                                 const std::string& ext);

// `name` in the program's data folder: $XDG_DATA_HOME/Korvex, or
// ~/.local/share/Korvex where that is unset or not absolute; empty where
// neither names an absolute folder.
std::string UserDataPath(const std::string& name);

}  // namespace kx
