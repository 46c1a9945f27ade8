// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shutdown.h"

#include <gtest/gtest.h>

#include "gen_rig.h"

namespace kx::test {
namespace {

// Checks what reaches the ports, the dialogs and the session when the program ends, by OnUnload
// alone or by the whole OnExit. GenRig takes the port type, 1 for parallel and 2 for serial, and
// records each port's traffic. On the parallel port OnExit selects reflection and then does what
// OnUnload does: the idle load and reflection again. On the serial port OnExit holds the idle
// exchange, while OnUnload just closes the port.
constexpr uint16_t kControl = 888 + 2;

// The unload step alone; the close button runs the whole Exit sequence.
TEST(Shutdown, UnloadOnParallelPortParksTheSynthesiser) {
  GenRig r(1);
  OnUnload(*r);
  EXPECT_EQ(DdsLoads(r.lpt), (std::vector<uint64_t>{kIdleLoad}));
  EXPECT_EQ(r.lpt.WritesTo(kControl), (std::vector<uint8_t>{1}));
  ASSERT_FALSE(r.lpt.log.empty());
  EXPECT_EQ(r.lpt.log.back(), (RecordingPort::Access{true, kControl, 1}))
      << "reflection path selected after the idle load";
  EXPECT_EQ(r.serial.opens, 0);
  EXPECT_TRUE(r.serial.sent.empty());
  EXPECT_TRUE(r->session.ended);
  EXPECT_FALSE(r->form.Timer1.enabled);
}

TEST(Shutdown, ExitOnParallelPortSelectsReflectionFirst) {
  GenRig r(1);
  // Switched on first, so that the check at the end proves that Exit stops it.
  r->form.Timer1.enabled = true;
  OnExit(*r);
  ASSERT_FALSE(r.lpt.log.empty());
  EXPECT_EQ(r.lpt.log.front(), (RecordingPort::Access{true, kControl, 1}));
  EXPECT_EQ(DdsLoads(r.lpt), (std::vector<uint64_t>{kIdleLoad}));
  // The first 1 is Exit's own and the second comes from the unload step; the single idle load lies
  // between them.
  EXPECT_EQ(r.lpt.WritesTo(kControl), (std::vector<uint8_t>{1, 1}));
  EXPECT_EQ(r.lpt.log.back(), (RecordingPort::Access{true, kControl, 1}));
  EXPECT_EQ(r.serial.opens, 0);
  EXPECT_TRUE(r.serial.sent.empty());
  EXPECT_TRUE(r->session.ended);
  EXPECT_FALSE(r->form.Timer1.enabled);
}

TEST(Shutdown, ExitOnSerialWithSilentAnalyserEndsAfterTheMessage) {
  GenRig r(2);
  double shownAt = 0;
  // Starts as true so that the check below also fails if the message never appears.
  bool endedWhileShown = true;
  const double t0 = r.clock.now;
  r.dialogs.onMessage = [&] {
    shownAt = r.clock.now;
    endedWhileShown = r->session.ended;
  };
  OnExit(*r);
  EXPECT_EQ(r.serial.opens, 1);
  EXPECT_EQ(r.serial.Lines(),
            (std::vector<std::string>{" 1", " .001", " 1", " 0"}));
  ASSERT_EQ(r.dialogs.messages.size(), 1u);
  EXPECT_EQ(r.dialogs.messages[0].title, "Problem?");
  EXPECT_TRUE(r.dialogs.messages[0].text.ends_with(", then try again."));
  // The wait for a reply runs on the rig's virtual clock, so these bounds cost no real time.
  EXPECT_GE(shownAt - t0, 0.5);
  EXPECT_LT(shownAt - t0, 2.0);
  EXPECT_FALSE(endedWhileShown) << "the program ends once it is dismissed";
  EXPECT_TRUE(r->session.ended);
  EXPECT_TRUE(r.lpt.log.empty()) << "no parallel-port access";
  EXPECT_FALSE(r.serial.open) << "the port closes with the program";
}

TEST(Shutdown, ExitOnSerialUsesAnOpenPortAsItIs) {
  GenRig r(2);
  OnePointAnalyser(r.serial, 0, 0);
  r.serial.open = true;
  OnExit(*r);
  EXPECT_EQ(r.serial.opens, 0);
  // The same number of lines as with a silent analyser; a reply spares the message, not the
  // exchange.
  EXPECT_EQ(r.serial.Lines().size(), 4u);
  EXPECT_TRUE(r.dialogs.messages.empty());
  EXPECT_TRUE(r->session.ended);
}

TEST(Shutdown, ExitEndsEvenWhenTheSerialPortCannotOpen) {
  GenRig r(2);
  r.serial.failOpen = true;
  const double t0 = r.clock.now;
  OnExit(*r);
  EXPECT_TRUE(r->session.ended);
  EXPECT_TRUE(r.serial.sent.empty()) << "no idle exchange without a port";
  EXPECT_LE(r.dialogs.messages.size(), 1u);
  EXPECT_LT(r.clock.now - t0, 0.5) << "no wait for a reply";
}

TEST(Shutdown, UnloadAloneOnSerialSendsNoIdle) {
  GenRig r(2);
  r.serial.open = true;
  OnUnload(*r);
  EXPECT_TRUE(r.serial.sent.empty());
  EXPECT_FALSE(r.serial.open);
  EXPECT_TRUE(r.lpt.log.empty());
  EXPECT_TRUE(r->session.ended);
}

TEST(Shutdown, SecondUnloadParksNothingMore) {
  GenRig r(1);
  OnExit(*r);
  // The first Exit has ended the session, so the count of accesses must stand still through both
  // later calls.
  const size_t accesses = r.lpt.log.size();
  OnUnload(*r);
  OnExit(*r);
  EXPECT_EQ(r.lpt.log.size(), accesses);
}

TEST(Shutdown, ExitFromTheMenuRunsTheExitSequence) {
  GenRig r(1);
  for (Menu& m : r->form.menus)
    for (MenuEntry& e : m.entries)
      if (e.name == "mnuExit") e.click();
  EXPECT_TRUE(r->session.ended);
  // Two writes show the whole Exit sequence; the unload step alone would leave one.
  EXPECT_EQ(r.lpt.WritesTo(kControl), (std::vector<uint8_t>{1, 1}));
}

}  // namespace
}  // namespace kx::test
