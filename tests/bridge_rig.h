// SPDX-License-Identifier: GPL-3.0-or-later
// The bridges, devices and kit values that bridge_make.py writes with
// scikit-rf, made once for all tests; and the program on the serial virtual
// analyser (shipped noise) with Hold released, for sweeps through the link.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/simulator_menu.h"
#include "fakes.h"
#include "measure/result.h"
#include "serial_sim.h"
#include "temp_files.h"

namespace kx::test {

inline double Percentile(std::vector<double> v, double share) {
  if (v.empty()) return kNaN;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(share * double(v.size() - 1) + 0.5)];
}

// X of a reflection coefficient against 50 ohm, with its sign.
inline double ReactanceOf(std::complex<double> g) {
  return (50.0 * (1.0 + g) / (1.0 - g)).imag();
}

// What the calibration must reach against scikit-rf's truth, from the
// |dG| of its points, of the same sweep uncorrected and of OnePort with the
// true signs: a tenth of the uncorrected median, within twice OnePort, and
// on the 20 dB bridge a median of 0.01 and a p95 of 0.03.
inline void ExpectCalibrationGoal(const std::string& bridge,
                                  const std::vector<double>& ours,
                                  const std::vector<double>& raw,
                                  const std::vector<double>& onePort) {
  const double median = Percentile(ours, 0.5), p95 = Percentile(ours, 0.95);
  EXPECT_LE(median * 10, Percentile(raw, 0.5));
  EXPECT_LE(median, 2 * Percentile(onePort, 0.5));
  EXPECT_LE(p95, 2 * Percentile(onePort, 0.95));
  if (bridge == "bridge_20db.s2p") {
    EXPECT_LE(median, 0.01);
    EXPECT_LE(p95, 0.03);
  }
}

struct BridgeFiles {
  TempDir dir;
  std::string output;
  bool ok = false;

  BridgeFiles() { ok = Python(dir.path().string(), output); }
  std::string Path(const std::string& name) const {
    return (dir.path() / name).string();
  }
  // bridge_make.py with these arguments; false with what it said.
  static bool Python(const std::string& args, std::string& output) {
    std::string command = KORVEX_PYTHON;
    command.append(" ").append(KORVEX_SOURCE_DIR);
    command.append("/tests/bridge_make.py ").append(args).append(" 2>&1");
    FILE* p = popen(command.c_str(), "r");
    if (!p) return false;
    for (int c; (c = std::fgetc(p)) != EOF;) output += static_cast<char>(c);
    return pclose(p) == 0;
  }
};

inline const BridgeFiles& MadeBridgeFiles() {
  static const BridgeFiles made;
  return made;
}

struct BridgeRig : SerialSim, LoadedRig {
  using SerialSim::clock;
  using SerialSim::dialogs;
  using SerialSim::serial;

  BridgeRig() : LoadedRig(Io(), SerialSim::s) {
    TickThrough(*app);
    UserToggle(app->form.chkHold);
  }
  App& a() { return *app; }
  // A whole sweep begun after whatever changed last.
  Result Sweep() {
    TickThrough(a());
    TickThrough(a());
    return ShownResult(a());
  }
  void Menu(const std::string& entry) { OnSimulatorEntry(a(), entry); }
  void SeriesC(bool in) {
    if (simSwitch.SeriesCapacitorIn() != in) Menu("mnuSimSeriesC");
  }
  // What the detector sees, without noise, at f as connected now.
  sim::Complex Seen(double f) {
    return serial->firmware().analyser().model().AtBridge(f);
  }
};

}  // namespace kx::test
