// SPDX-License-Identifier: GPL-3.0-or-later
// The program's name and version, defined here only, for the window
// caption, the splash, the About box and the files it writes.
#pragma once

#include <string>

namespace kx {

constexpr int kVersionMajor = 1, kVersionMinor = 0, kVersionRevision = 5;
constexpr const char* kAppTitle = "Korvex";
// The licence, as an SPDX identifier: the one that LICENSE, the package's
// copyright file and the AppStream data name too.
constexpr const char* kLicence = "GPL-3.0-or-later";

// "1.0.5".
inline std::string VersionNumber() {
  return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) +
         "." + std::to_string(kVersionRevision);
}

// "Version 1.0.5".
inline std::string VersionLine() { return "Version " + VersionNumber(); }

}  // namespace kx
