// SPDX-License-Identifier: GPL-3.0-or-later
// Switching the analyser's port while the program runs: what the old port
// sees as it is let go, and that the new one starts exactly as at Load.
#include "app/port_switch.h"

#include <gtest/gtest.h>

#include "app/form_load.h"
#include "app/mode_select.h"
#include "app/take_sweep.h"
#include "fakes.h"
#include "link/serial_link.h"
#include "sim/virtual_bus.h"
#include "sim/virtual_serial.h"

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
  r->gen.GeneratorOn = 1;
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
  EXPECT_EQ(Link(*r).CommandPause(), 0);
  EXPECT_TRUE(r->form.chkHold.Checked());
  EXPECT_EQ(r->form.chkHold.backColor, kRed);
  EXPECT_FALSE(r->form.cmdSaveSweep.visible);
  EXPECT_EQ(r->gen.GeneratorOn, 0);
  EXPECT_EQ(r->form.cmdStart.caption, "&OFF");
  EXPECT_TRUE(r.dialogs.messages.empty());
}

// The status bar's word on unreadable replies is about the old analyser:
// a port switch clears it, and the new port's count starts afresh.
TEST(PortSwitch, TheWordOnUnreadableRepliesGoesWithTheOldPort) {
  // Every command of N points is answered with N groups whose high bytes
  // read 4.
  auto unreadable = [](ScriptedSerial& s) {
    s.AnswerCommands([](const ScriptedSerial::Command& c) {
      return std::string(4 * static_cast<size_t>(ScriptedSerial::Points(c)),
                         '\4');
    });
  };
  Rig r(OnPort(2));
  unreadable(r.serial);
  FormLoad(*r);
  SetCheck(r->form.chkHold, 0);
  TakeSweepWhole(*r);
  TakeSweepWhole(*r);
  ASSERT_TRUE(r->form.lblSweepStatus.visible);

  RecordingPort lpt;
  ScriptedSerial serial;
  unreadable(serial);
  UsePort(*r, 2, &lpt, &serial);
  EXPECT_FALSE(r->form.lblSweepStatus.visible);
  EXPECT_TRUE(r->form.lblPortStatus.visible);
  SetCheck(r->form.chkHold, 0);
  TakeSweepWhole(*r);
  EXPECT_FALSE(r->form.lblSweepStatus.visible) << "one sweep on this port";
  TakeSweepWhole(*r);
  EXPECT_TRUE(r->form.lblSweepStatus.visible);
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
  EXPECT_EQ(Link(*r).CommandPause(), 1);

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
  TakeSweepWhole(*r);
  ASSERT_EQ(r.dialogs.messages.size(), 1u);

  RecordingPort lpt;
  ScriptedSerial serial;
  serial.failOpen = true;
  UsePort(*r, 2, &lpt, &serial);
  SetCheck(r->form.chkHold, 0);
  TakeSweepWhole(*r);
  ASSERT_EQ(r.dialogs.messages.size(), 2u);
  EXPECT_NE(r.dialogs.messages[1].text.find("Port menu"), std::string::npos);
  EXPECT_TRUE(r->form.chkHold.Checked());
}

// A loop calibration is a through measured on one analyser: a port switch
// drops it, and T.L.Cal turns red as for new limits. (It used to stay green
// and correct every level of the next analyser, also at points it never
// measured.)
TEST(PortSwitch, ALoopCalibrationStaysWithTheOldPort) {
  Settings s = OnPort(2);
  s.Champ = 100;
  s.RS_Device = s.LPT_Device = "simulator";
  test::VirtualClock clock;
  sim::VirtualSerial serial(s, {}, clock);
  sim::VirtualBus bus(s, {});
  test::LoadedRig r(Ports{nullptr, &serial, &clock, nullptr, Locale{}}, s);
  App& app = *r;
  MainForm& f = app.form;
  SelectMode(app, "Transmission");
  UserToggle(f.chkHold);
  test::TickThrough(app);
  test::TickThrough(app);  // the start-up request passed over and dropped
  ASSERT_FALSE(f.chkCal.Checked());
  UserToggle(f.chkCal);
  test::TickThrough(app);
  ASSERT_EQ(f.chkCal.backColor, kBrightGreen);
  test::TickThrough(app);
  ASSERT_NE(f.txtFilIL.tooltip.find("against the through calibration"),
            std::string::npos)
      << f.txtFilIL.tooltip;

  UsePort(app, 1, &bus, &serial);
  EXPECT_FALSE(f.chkCal.Checked());
  EXPECT_EQ(f.chkCal.backColor, kRed);
  UserToggle(f.chkHold);
  test::TickThrough(app);
  test::TickThrough(app);
  EXPECT_FALSE(f.chkCal.Checked());
  EXPECT_EQ(f.chkCal.backColor, kRed);
  EXPECT_NE(f.txtFilIL.tooltip.find("no through calibration held"),
            std::string::npos)
      << f.txtFilIL.tooltip;
}

}  // namespace
}  // namespace kx
