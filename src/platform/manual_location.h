// SPDX-License-Identifier: GPL-3.0-or-later
// Where the user's manual is: beside the built program (a build keeps the
// tree's doc/ there), else where the package installs it.
#pragma once

#include <string>
#include <vector>

namespace kx {

inline constexpr const char* kManualFileName = "manual.md";

// The places looked at, in order, for a program in `programDir`:
// <programDir>/doc, <prefix>/share/doc/korvex beside <prefix>/bin, then
// /usr/share/doc/korvex.
std::vector<std::string> ManualCandidates(const std::string& programDir);

// The first of them that is a regular file (a link to one counts); empty
// when none is.
std::string FindManual(const std::string& programDir);

// The same for the running program.
std::string FindManual();

}  // namespace kx
