// SPDX-License-Identifier: GPL-3.0-or-later
// Where Korvex.ini is: named on the command line; else beside the program
// (a build, or a copy unpacked into one folder); else in the user's
// configuration folder, where an installed program copies its sample on
// first run.
#pragma once

#include <string>
#include <vector>

namespace kx {

struct SettingsLocation {
  std::string path;        // the file LoadSettings reads
  std::string copiedFrom;  // the sample copied to `path` on this run, if any
  std::string error;       // a file named on the command line is not there
};

// `named`: the --settings file, or empty. `programDir`: the program's own
// folder. `configDir`: the user's configuration folder for the program.
// `samples`: sample files, the first one present is copied.
SettingsLocation LocateSettings(const std::string& named,
                                const std::string& programDir,
                                const std::string& configDir,
                                const std::vector<std::string>& samples);

// Where an installed program finds its sample: <prefix>/share/korvex beside
// <prefix>/bin, then the system's data folders.
std::vector<std::string> SampleSettingsFiles(const std::string& programDir);

// The same lookup on the real folders.
SettingsLocation LocateSettings(const std::string& named);

inline constexpr const char* kSettingsFileName = "Korvex.ini";

}  // namespace kx
