// SPDX-License-Identifier: GPL-3.0-or-later
// The sign check's dialog, the Smith chart window and the matching
// networks: handlers and the tick's share of them.
#pragma once

namespace kx {
struct App;
struct Calibration;
struct SignedSweep;

// Wires the dialogs' buttons and the Reflection mode's "Sign check…"
// button and View menu entry.
void WireSignCheck(App& app);

void OnSignCheckOpen(App& app);
void OnSignA(App& app);
void OnSignB(App& app);
void OnSmithOpen(App& app);
// The mouse over the Smith chart, at a place in the picture's twips;
// `inside` false when it left the chart.
void OnSmithMouse(App& app, float x, float y, bool inside);
// The wheel over the Smith chart: `steps` notches (up is positive) zoom in
// or out about the place in the picture's twips.
void OnSmithWheel(App& app, float x, float y, double steps);
// A double click on the Smith chart: the whole chart again.
void OnSmithWhole(App& app);

// Early in the tick: cancels a check whose limits, point count or mode
// changed between its steps, drops a signed sweep that no longer fits,
// and shows "Sign check…" in Reflection mode.
void SignCheckState(App& app);
// After the sweep is taken: a step waiting for a sweep takes it.
void ServeSignCheck(App& app, const Calibration& cal);
// The Smith chart window and fraMatch from the signed sweep in force and
// marker 1, under the calibration `cal`.
void UpdateSmith(App& app, const Calibration& cal);
// The signed sweep the readers take: the sign check through the bridge
// calibration where that covers it, else the check as it was made.
const SignedSweep& SignedInForce(const App& app, const Calibration& cal);
// Drops the check and the signed sweep (a new port).
void DropSignCheck(App& app);

}  // namespace kx
