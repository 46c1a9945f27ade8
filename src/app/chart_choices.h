// SPDX-License-Identifier: GPL-3.0-or-later
// The View menu: the SWR scale and the legend.
#pragma once

#include <vector>

#include "chart/chart.h"

namespace kx {
struct App;

// How the window has the traces drawn now.
ChartView ViewOf(const App& app);
// The legend of the chart on show: over the sweep on show's limits, or the
// limits in force before there is one.
std::vector<LegendEntry> LegendOf(const App& app);
// cmdMemory: keeps the sweep on show; cmdMemoryClear drops it.
void OnMemory(App& app);
void OnMemoryClear(App& app);
// mnuSwr10, mnuSwr3, mnuSwr2: the scale's top value, 10, 3 or 2.
void OnSwrScale(App& app, int top);
void OnLegend(App& app);
// Puts the menu's checks, the scale's labels and lines and the traces in
// line with app.chart.choices (after it was set from what the user chose
// before).
void ShowChartChoices(App& app);
// Draws the sweep on show again at once (on Hold no tick would), unless a
// tick or Generator mode is under way.
void RedrawShown(App& app);
}  // namespace kx
