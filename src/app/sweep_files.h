// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands: Open and Save of .vec sweeps and the .csv export. Each
// puts the analyser on hold first, so the saved or loaded sweep stays on
// show, and reports a failure naming the file and the reason.
#pragma once

#include <string>

namespace kx {
struct App;
void OnOpen(App& app);     // mnuOpen
void OnSaveVec(App& app);  // mnuSaveVec
void OnSaveCsv(App& app);  // mnuSaveCsv
// Write / read the file named by CommonDialog1.FileName. On failure they
// return false and set `reason`.
bool WriteVecFile(App& app, std::string& reason);
bool ReadVecFile(App& app, std::string& reason);
bool WriteCsvFile(App& app, std::string& reason);

// The "Warning" box for a file command that failed on the file named in
// CommonDialog1 (`what` says what could not be done with it). The name is
// then cleared, so the window does not show it over the sweep on display.
void FileWarning(App& app, const std::string& what, const std::string& reason);

// A save command: Hold on, the save dialog with `filter` and an empty name,
// then `write` on the chosen name, which gets the filter's extension when it
// was typed without one; a failure is reported with `what`. A cancelled
// dialog ends it silently.
void SaveThroughDialog(App& app, const std::string& filter,
                       bool (*write)(App&, std::string&),
                       const std::string& what);
}  // namespace kx
