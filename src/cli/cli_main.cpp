// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-cli: measures from a script, on the window's core.
#include <QCoreApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/cli_run.h"

int main(int argc, char** argv) {
  // The arguments as the bytes given, whatever the locale.
  std::vector<std::string> args(argv + 1, argv + argc);
  const kx::cli::Parsed p = kx::cli::ParseOptions(args);
  if (p.options.help) {
    std::fputs(kx::cli::HelpText().c_str(), stdout);
    return kx::cli::kExitOk;
  }
  if (p.options.version) {
    std::fputs(kx::cli::VersionText().c_str(), stdout);
    return kx::cli::kExitOk;
  }
  if (!p.error.empty()) {
    std::fprintf(stderr, "korvex-cli: %s (korvex-cli --help tells more)\n",
                 p.error.c_str());
    return kx::cli::kExitUsage;
  }
  kx::cli::CatchSignals();
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("Korvex");
  return kx::cli::Run(p.options);
}
