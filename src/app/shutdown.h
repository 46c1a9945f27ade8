// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kx {
struct App;
// mnuExit and the close button: parks the hardware, then unloads. While the
// analyser still sends a reply the idle exchange waits for its end (the
// program runs on meanwhile, `exiting`); a second Exit ends at once.
void OnExit(App& app);
// A tick while `exiting`: once the line is quiet, idles the analyser and
// unloads. True when the program has ended.
bool ExitWhenQuiet(App& app);
void OnUnload(App& app);  // Unload of chart1
}  // namespace kx
