// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes that tell of a fault the program met and went on from.
#pragma once

#include <string>
#include <vector>

namespace kx {

class Dialogs;

// One "Problem?" box for each text, in order; nothing without dialogs.
void ShowProblems(Dialogs* dialogs, const std::vector<std::string>& texts);

}  // namespace kx
