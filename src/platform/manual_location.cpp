// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/manual_location.h"

#include <QCoreApplication>
#include <filesystem>
#include <system_error>

namespace kx {

namespace fs = std::filesystem;

// Finds the manual by trying fixed places in order: doc beside the program, the share folder next
// to the program's own, then the system one. From /usr/bin the second becomes
// /usr/share/doc/korvex.
std::vector<std::string> ManualCandidates(const std::string& programDir) {
  const fs::path dir(programDir);
  return {(dir / "doc" / kManualFileName).lexically_normal().string(),
          (dir / ".." / "share" / "doc" / "korvex" / kManualFileName)
              .lexically_normal()
              .string(),
          std::string("/usr/share/doc/korvex/") + kManualFileName};
}

std::string FindManual(const std::string& programDir) {
  for (const std::string& path : ManualCandidates(programDir)) {
    // With ec a failed check counts as not found instead of throwing.
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return path;
  }
  return {};
}

std::string FindManual() {
  return FindManual(QCoreApplication::applicationDirPath().toStdString());
}

}  // namespace kx
