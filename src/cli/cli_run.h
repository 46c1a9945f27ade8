// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-cli's commands on the analyser device.
#pragma once

#include "cli/cli_options.h"

namespace kx::cli {

// Runs a parsed command and returns the exit status; what went wrong is
// said on stderr in one line. A QCoreApplication must exist (serve runs its
// event loop).
int Run(const Options& options);

// SIGINT and SIGTERM end the run the way it ends anyway: the analyser
// parked first.
void CatchSignals();

}  // namespace kx::cli
