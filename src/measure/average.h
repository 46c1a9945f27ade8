// SPDX-License-Identifier: GPL-3.0-or-later
// Averaging: the sweep on show is the running mean of the raw readings of
// the last N sweeps taken at the same limits, point count, mode, path, port
// and virtual load.
#pragma once

#include <memory>
#include <string>

#include "model/sweep.h"

namespace kx {
struct Control;
struct Ports;
struct Settings;
struct SweepAverage;

// The counts the Average menu offers.
inline constexpr int kAverageCounts[] = {1, 2, 4, 8, 16};

// What a sweep with the frame `frame` (its limits, path and mode) is
// measured under, on the port and the virtual analyser's load in use: the
// sweeps of a mean share it.
std::string AverageKey(const Sweep& frame, const Settings& s, const Ports& io);

// Notes the key a sweep about to be commanded is measured under, for
// AverageSweep.
void NoteSweepCommand(SweepAverage& a, const std::string& key);

// The sweep to show for a sweep just read under `key`: itself, or the mean
// of it and the sweeps before it. Keeps its readings for the next one and
// shows "Average k/N" in `label` (lblAverage) while the mean fills. Null
// when the mean restarted, or what is measured changed, since the sweep was
// commanded: it was measured before the change, and the mean starts with
// the next sweep.
std::shared_ptr<const Sweep> AverageSweep(SweepAverage& a, Control& label,
                                          const std::string& key, Sweep fresh);

// A count of the menu: the mean starts again; false for any other count,
// which is ignored.
bool SetAverageCount(SweepAverage& a, Control& label, int count);

// The next sweep starts a new mean (a calibration sweep is of another
// device than the sweeps round it).
void RestartAverage(SweepAverage& a, Control& label);

// Whether the sweep on show is the mean of as many sweeps as the menu asks.
bool AverageFull(const SweepAverage& a);

}  // namespace kx
