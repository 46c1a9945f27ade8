// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands: Open and Save of .vec sweeps and the .csv export. Each
// puts the analyser on hold first, so the saved or loaded sweep stays on
// show, and reports a failure naming the file and the reason.
#pragma once

#include <string>

#include "measure/result.h"

namespace kx {
struct App;
struct SignedSweep;
void OnOpen(App& app);         // mnuOpen
void OnSaveVec(App& app);      // mnuSaveVec
void OnSaveCsv(App& app);      // mnuSaveCsv
void OnSaveCsvFull(App& app);  // mnuSaveCsvFull
// Write / read the file named by CommonDialog1.FileName. On failure they
// return false and set `reason`.
bool WriteVecFile(App& app, std::string& reason);
bool ReadVecFile(App& app, std::string& reason);
bool WriteCsvFile(App& app, std::string& reason);
// Every column of the sweep on show: in Reflection frequency, R.L., SWR,
// phase, Rs, Xs, |Z|, Re and Im of Gamma where signed, and what the point
// is (corrected, signed or not); in Transmission frequency, level, phase and
// group delay.
bool WriteCsvFullFile(App& app, std::string& reason);

// The sweep an export writes: a signed sweep describes its sweep A, the load
// as it was, and that is written with the sign; otherwise the sweep on show.
// False, with the reason, when there is none.
struct ExportedSweep {
  Calibration cal;
  const SignedSweep* signedSweep = nullptr;
  bool withSign = false;
  Result shown;
};
bool SweepToExport(const App& app, ExportedSweep& e, std::string& reason);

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
