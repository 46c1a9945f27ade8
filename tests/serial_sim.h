// SPDX-License-Identifier: GPL-3.0-or-later
// The program's ports on the serial virtual analyser, made before the Load
// event talks to them.
#pragma once

#include <memory>

#include "fakes.h"
#include "model/app.h"
#include "sim/sim_config.h"
#include "sim/sim_switch.h"
#include "sim/virtual_serial.h"

namespace kx::test {

struct SerialSim {
  Settings s = WorkingSettings();
  VirtualClock clock;
  ScriptedDialogs dialogs;
  sim::SimConfig config;
  std::unique_ptr<sim::VirtualSerial> serial;
  sim::SimSwitch simSwitch;
  explicit SerialSim(const sim::SimConfig& c = {}) : config(c) {
    serial = std::make_unique<sim::VirtualSerial>(s, config, clock);
    simSwitch.Attach(serial->firmware().analyser());
  }
  // The serial port, clock, dialogs and the Virtual analyser menu's switch;
  // the rest stay the fakes.
  Ports Io() {
    Ports io;
    io.serial = serial.get();
    io.clock = &clock;
    io.dialogs = &dialogs;
    io.simulator = &simSwitch;
    return io;
  }
};

}  // namespace kx::test
