// The program's version, defined here only.
#pragma once

#include <string>

namespace kx {

constexpr int kVersionMajor = 1, kVersionMinor = 0, kVersionRevision = 5;

// "1.0.5".
inline std::string VersionNumber() {
  return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) +
         "." + std::to_string(kVersionRevision);
}

}  // namespace kx
