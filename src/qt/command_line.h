// The command line: another port or another settings file for this run.
#pragma once

#include <QStringList>
#include <optional>
#include <string>

namespace kx {

struct CommandLine {
  std::string port;      // --port DEVICE|simulator, empty when not given
  std::string settings;  // --settings FILE, empty when not given
  // Set when the program ends at once: --help, --version or a bad line.
  std::optional<int> exitCode;
  std::string output;  // what to print then (stdout for 0, else stderr)
};

// `args` includes the program name first, as QCoreApplication::arguments().
CommandLine ParseCommandLine(const QStringList& args);

}  // namespace kx
