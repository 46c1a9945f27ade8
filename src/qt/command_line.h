// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: another port or another settings file for this run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kx {

struct CommandLine {
  // Names as the system gave them: bytes, not necessarily UTF-8.
  std::string port;      // --port DEVICE|simulator, empty when not given
  std::string settings;  // --settings FILE, empty when not given
  // Set when the program ends at once: --help, --version or a bad line.
  std::optional<int> exitCode;
  std::string output;  // what to print then (stdout for 0, else stderr)
};

// `args`: the program name, then the arguments, as bytes (argv).
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// argv as the byte strings ParseCommandLine takes.
std::vector<std::string> ArgumentBytes(int argc, char** argv);

// Whether the window toolkit may start with this line and environment
// (`env` looks a variable up, "" when unset): a display to reach or a
// platform named. Where it cannot, it would end the program before a bad
// line is judged, so the line is judged as it stands.
bool ToolkitMayStart(const std::vector<std::string>& args,
                     const std::function<std::string(const char*)>& env);

}  // namespace kx
