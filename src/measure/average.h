// SPDX-License-Identifier: GPL-3.0-or-later
// Averaging: the sweep on show is the running mean of the raw readings of
// the last N sweeps taken at the same limits, point count, mode, path, port
// and virtual load.
#pragma once

#include <memory>

#include "model/sweep.h"

namespace kx {
struct App;

// The counts the Average menu offers.
inline constexpr int kAverageCounts[] = {1, 2, 4, 8, 16};

// Notes what a sweep about to be commanded with the frame `frame` (its
// limits, path and mode) is measured under, for AverageSweep.
void NoteSweepCommand(App& app, const Sweep& frame);

// The sweep to show for a sweep just read: itself, or the mean of it and the
// sweeps before it. Keeps it for the next one and shows "Average k/N" in
// lblAverage while the mean fills. Null when the mean restarted, or what is
// measured changed, since the sweep was commanded: it was measured before
// the change, and the mean starts with the next sweep.
std::shared_ptr<const Sweep> AverageSweep(App& app,
                                          std::shared_ptr<const Sweep> fresh);

// A count of the menu (anything else is ignored): the mean starts again and
// the menu shows the choice.
void SetAverageCount(App& app, int count);

// The next sweep starts a new mean (a calibration sweep is of another
// device than the sweeps round it).
void RestartAverage(App& app);

// Whether the sweep on show is the mean of as many sweeps as the menu asks.
bool AverageFull(const App& app);

}  // namespace kx
