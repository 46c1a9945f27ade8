// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge calibration on the window (frmCal): the standards taken from
// the sweeps, the kit from its boxes, the calibration kept between runs,
// saved and recalled, and what the results apply of it.
#pragma once

#include <memory>
#include <string>

namespace kx {
struct App;
struct BridgeCal;
struct BridgeCorrection;
struct Calibration;

// Wires "Calibration…" and the window's buttons.
void WireCalWindow(App& app);

void OnCalOpen(App& app);                    // mnuCalibrate
void OnCalStandard(App& app, int standard);  // cmdCalOpen .. (a CalStandard)
void OnCalSave(App& app);                    // cmdCalSave
void OnCalRecall(App& app);                  // cmdCalRecall

// At the start: the calibration kept at `path` (empty: none is kept), as if
// it had been recalled. One that cannot be read gives a warning and is not
// used.
void OpenKeptCal(App& app, const std::string& path);

// After the sweep is taken: a standard waiting for a sweep takes it; the
// fourth of a set makes the calibration in use. `cal` is the tick's.
void ServeBridgeCal(App& app, const Calibration& cal);

// The calibration in use solved under `raw` (the detector's mapping, no
// bridge) with the kit of the boxes, whether or not it is on; null where
// there is none or a box of the kit holds no value.
std::shared_ptr<const BridgeCal> SolvedBridgeCal(const App& app,
                                                 const Calibration& raw);
// What the results apply: the solved calibration, its frame, the port
// extension and the last sign check through it; null while it is off.
std::shared_ptr<const BridgeCorrection> BridgeCorrectionOf(
    const App& app, const Calibration& raw);

// The window's states: each standard's label, the switch, the port
// extension's unit and lblCalStatus, under the calibration `cal`.
void CalWindowState(App& app, const Calibration& cal);

}  // namespace kx
