// SPDX-License-Identifier: GPL-3.0-or-later
// The bridges, devices and kit values that bridge_make.py writes with
// scikit-rf, made once for all tests; and the program on the serial virtual
// analyser (shipped noise) with Hold released, for sweeps through the link.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/simulator_menu.h"
#include "fakes.h"
#include "measure/result.h"
#include "serial_sim.h"
#include "temp_files.h"

namespace kx::test {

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
