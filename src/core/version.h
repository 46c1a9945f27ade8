// The program's name and version, for the splash, the About box and the
// files it writes.
#pragma once

#include <string>

namespace kx {

constexpr int kVersionMajor = 1, kVersionMinor = 0, kVersionRevision = 5;
constexpr const char* kAppTitle = "Korvex";

// "Version 1.0.5".
inline std::string VersionLine() {
  return "Version " + std::to_string(kVersionMajor) + "." +
         std::to_string(kVersionMinor) + "." + std::to_string(kVersionRevision);
}

}  // namespace kx
