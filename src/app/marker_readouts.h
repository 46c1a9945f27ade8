// SPDX-License-Identifier: GPL-3.0-or-later
// The marker readouts on the window: the point indexes from the marker
// lines, and the readouts of a result written into their boxes.
#pragma once

namespace kx {
struct App;
struct Calibration;
struct MarkerReadouts;
struct ReadoutInputs;
struct Result;
struct SignedSweep;

// Markers 1 and 2 onto their frequencies on the span on show (see
// KeepMarkerFrequencies).
void PlaceKeptMarkers(App& app);
// Mkr1Point .. Mkr3Point from the lines linM1 .. linM3, once the kept
// markers are in place.
void MarkerIndexes(App& app);
// What the readouts read of the window besides the result.
ReadoutInputs ReadoutInputsOf(const App& app);
// Writes the readouts into their boxes and keeps their values in the
// markers' state; chkXJ forces the Xs trace on.
void ShowMarkerReadouts(App& app, const MarkerReadouts& r);
// Every readout from the phase on, from `result` (the sweep before this
// tick's, as the window shows it), then the visibility of the readout
// groups; "---" where it measured nothing.
void UpdateReadouts(App& app, const Result& result);
// A corrected result as a signed sweep: every established point with its
// R and signed X.
SignedSweep SignedOfCorrected(const Result& r, double z0);
// After the plain readouts of `shown`: the heading of corrected values, and
// Xs with its sign and the L or C of markers 1 and 2 while `shown` is
// corrected, or a signed sweep is held in Reflection mode.
void SignedMarkerReadouts(App& app, const Result& shown,
                          const Calibration& cal);

}  // namespace kx
