// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/outside_interfaces.h"

namespace kx {
struct MainForm;
struct MarkerSpan;
struct MarkerState;
struct Sweep;
// MouseUp on the chart: button 1 left, 2 right, 4 middle; x in chart twips.
void PlaceMarker(MainForm& f, int button, float x);
// marker 1 or 2; direction -1 left, +1 right; one step is W / champ.
void StepMarker(MainForm& f, int32_t champ, int marker, int direction);
// Markers 1 and 2 on a chart spanning `now` over `champ` points (the
// parallel stride `step`): a marker moved since the last look stands for the
// frequency of its point; where the span has changed since, each goes to the
// place of its frequency (keepFrequency), or to the nearer edge where the
// span lacks it, which its caption's tooltip says; without keepFrequency it
// keeps its place. Before the readouts, every tick.
void KeepMarkerFrequencies(MainForm& f, MarkerState& m, const MarkerSpan& now,
                           int32_t champ, int16_t step, const Locale& loc);
// The markers the cable frames need (marker 1 for the loss, both for the
// length), and the loss readouts for two markers; end of every drawn sweep.
void CableMarkerRule(MainForm& f);
// Marker 3's line onto the best point found, unless on Hold; after the
// search.
void PlaceBestMarker(MainForm& f, float bestIndex, int32_t champ);
// Whether marker 3, its readouts and the antenna answers are on show:
// "Minimum" is checked, or a saved sweep on show (`onShow`) keeps them
// (MinimumKept).
bool BestPointShown(const MainForm& f, const MarkerState& m,
                    const Sweep* onShow);
}  // namespace kx
