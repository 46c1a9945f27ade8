// SPDX-License-Identifier: GPL-3.0-or-later
// The View menu's marker choices and the marker table on the window.
#pragma once

namespace kx {
struct App;
struct Calibration;
struct Result;

// mnuMkrKeepFreq: markers keep their frequency when the span changes, or
// their place on the chart.
void OnKeepFrequency(App& app);
void SetKeepFrequency(App& app, bool keep);
// mnuMarkerTable: the table's row shown or hidden.
void OnMarkerTable(App& app);
void ShowMarkerTable(App& app, bool shown);
// tblMarkers from the result on show under `cal`, after the marker
// readouts: corrected values where it is corrected.
void UpdateMarkerTable(App& app, const Result& shown, const Calibration& cal);

}  // namespace kx
