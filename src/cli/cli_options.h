// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-cli's command line: a command, then options; what is wrong with a
// line is said in one line, and ends the run with exit status 2.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kx::cli {

// The exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitNoCrystal = 1;  // --add: no whole fit to add
inline constexpr int kExitUsage = 2;
inline constexpr int kExitNoAnswer = 3;
inline constexpr int kExitFile = 4;

enum class Command { None, Sweep, Crystal, Generate, Serve };

struct Options {
  Command command = Command::None;
  bool help = false, version = false;
  std::string settings, port, cal, output, listen;
  std::optional<double> start, stop, freq, seconds;
  std::optional<int> points, average;
  std::optional<bool> transmission;  // --mode
  bool json = false, add = false;
};

struct Parsed {
  Options options;
  std::string error;  // one line; empty when the line is good
};

Parsed ParseOptions(const std::vector<std::string>& args);

// What --help prints.
std::string HelpText();
// What --version prints.
std::string VersionText();

}  // namespace kx::cli
