// SPDX-License-Identifier: GPL-3.0-or-later
// Switching the analyser's port while the program runs: what the old port
// sees as it is let go, and that the new one starts exactly as at Load.
#include "app/port_switch.h"

#include <gtest/gtest.h>

#include "app/form_load.h"
#include "fakes.h"
#include "link/serial_link.h"
#include "measure/take_sweep.h"

namespace kx {
namespace {

using test::RecordingPort;
using test::Rig;
using test::ScriptedSerial;

// Answers every four-line command with four bytes, as the analyser does.
void Answering(ScriptedSerial& s) {
  s.device = [](ScriptedSerial& port, const std::string&) {
    if (port.Lines().size() % 4 == 0) port.inbox = std::string(4, '\0');
  };
}

Settings OnPort(int16_t type) {
  Settings s = test::WorkingSettings();
  s.Port_type = type;
  return s;
}

// What the Load event alone sends to a parallel port.
std::vector<RecordingPort::Access> LoadTraffic() {
  Rig ref(OnPort(1));
  FormLoad(*ref);
  return ref.lpt.log;
}

TEST(PortSwitch, SerialToParallelParksTheOldPortAndStartsTheNewAsAtLoad) {
  Rig r(OnPort(2));
  Answering(r.serial);
  FormLoad(*r);
  SetCheck(r->form.chkHold, 0);  // sweeping: the port is open
  ASSERT_TRUE(r.serial.open);
  r->GeneratorOn = 1;
  r.serial.sent.clear();
  const size_t oldLptAccesses = r.lpt.log.size();

  RecordingPort lpt;
  ScriptedSerial serial;
  UsePort(*r, 1, &lpt, &serial);

  // The old analyser got the idle exchange and its port is closed.
  ASSERT_EQ(r.serial.Lines().size(), 4u);
  EXPECT_EQ(r.serial.Lines()[0] + "\r", CommandLine(1));
  EXPECT_FALSE(r.serial.open);
  EXPECT_EQ(r.lpt.log.size(), oldLptAccesses);
  // The new port: the Load event's pulses and clear load, nothing more.
  EXPECT_EQ(lpt.log, LoadTraffic());
  EXPECT_EQ(serial.opens, 0);
  EXPECT_EQ(r->io.lpt, &lpt);
  EXPECT_EQ(r->io.serial, &serial);
  EXPECT_EQ(r->settings.Port_type, 1);
  EXPECT_EQ(r->CommandPause, 0);
  EXPECT_TRUE(r->form.chkHold.Checked());
  EXPECT_EQ(r->form.chkHold.backColor, kRed);
  EXPECT_FALSE(r->form.cmdSaveSweep.visible);
  EXPECT_EQ(r->GeneratorOn, 0);
  EXPECT_EQ(r->form.cmdStart.caption, "&OFF");
  EXPECT_TRUE(r.dialogs.messages.empty());
}

TEST(PortSwitch, ParallelToSerialLeavesTheNewPortClosedUntilHoldIsReleased) {
  Rig r(OnPort(1));
  FormLoad(*r);
  const uint16_t control = 888 + 2;
  r.lpt.log.clear();

  RecordingPort lpt;
  ScriptedSerial serial;
  Answering(serial);
  UsePort(*r, 2, &lpt, &serial);

  // The old synthesiser parked on its idle word, the reflection path set.
  EXPECT_EQ(r.lpt.WritesTo(control), std::vector<uint8_t>{1});
  EXPECT_FALSE(r.lpt.WritesTo(888).empty());
  EXPECT_TRUE(lpt.log.empty());
  EXPECT_EQ(serial.opens, 0);
  EXPECT_EQ(serial.commPort, 1);
  EXPECT_TRUE(r->form.chkHold.Checked());
  EXPECT_EQ(r->form.chkHold.backColor, kRed);
  EXPECT_EQ(r->CommandPause, 1);

  // Releasing Hold reaches the analyser on the new port only.
  SetCheck(r->form.chkHold, 0);
  EXPECT_EQ(serial.opens, 1);
  EXPECT_FALSE(serial.Lines().empty());
  EXPECT_TRUE(lpt.log.empty());
}

TEST(PortSwitch, TheNewSerialPortsOpenFailureIsReportedAgain) {
  Rig r(OnPort(2));
  r.serial.failOpen = true;
  FormLoad(*r);
  SetCheck(r->form.chkHold, 0);
  TakeSweep(*r);
  ASSERT_EQ(r.dialogs.messages.size(), 1u);

  RecordingPort lpt;
  ScriptedSerial serial;
  serial.failOpen = true;
  UsePort(*r, 2, &lpt, &serial);
  SetCheck(r->form.chkHold, 0);
  TakeSweep(*r);
  ASSERT_EQ(r.dialogs.messages.size(), 2u);
  EXPECT_NE(r.dialogs.messages[1].text.find("Port menu"), std::string::npos);
  EXPECT_TRUE(r->form.chkHold.Checked());
}

}  // namespace
}  // namespace kx
