// SPDX-License-Identifier: GPL-3.0-or-later
// Faults of the serial analyser through the whole program: an App on the
// real serial back end (the factory with RS_Device naming a pseudo-terminal),
// talking through the operating system's tty layer to the virtual analyser.
// Every fault must end in the one box the user is meant to see, Hold checked
// or the generator output off, the readings as they were, and no wait beyond
// the time-outs (4 s plus the reply's time on the wire for a sweep, 1 s for a
// one-point exchange; the start mark is rounded to a whole second, so each
// may run half a second longer).
//
// The program runs on a clock ten times faster than the wall: the time-outs
// are waited out on it, in a tenth of the time, while the replies still
// come at the real line rate. The waits are measured on the program's clock,
// and the ticks that must be quick are timed on the wall. Each case is a
// test of its own, so ctest runs them side by side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/form_load.h"
#include "app/handlers.h"
#include "app/mode_select.h"
#include "app/take_sweep.h"
#include "app/tick.h"
#include "app/window_link.h"
#include "core/control.h"
#include "fakes.h"
#include "platform/backends.h"
#include "platform/qt_serial_port.h"
#include "pty_check.h"
#include "qt_app.h"
#include "sim/pty_server.h"
#include "temp_files.h"

namespace kx {
namespace {

using Wall = std::chrono::steady_clock;

double Since(Wall::time_point t0) {
  return std::chrono::duration<double>(Wall::now() - t0).count();
}

// Slack on the program's clock for the polls of a wait; the clock only
// moves with the link's own sleeps.
constexpr double kMargin = 1.0;
// Latest end of a wait: the time-out plus the rounding of its start mark;
// the 500-point reply takes 0.17 s on the wire.
constexpr double kSweepWait = 4.5 + 500 * 4 * 10 / 115200.0;
constexpr double kPointWait = 1.5;

// What to check and how to go on: after a sweep Hold is on.
std::string NoAnswerText(bool sweep) {
  return std::string(
             "The analyser does not answer.\n\nCheck that it is "
             "switched on and that its cable is plugged in to the "
             "port chosen") +
         (sweep ? ". Hold is now on: release it to try again; there is no "
                  "need to restart."
                : ", then try again.");
}

sim::SimConfig Quiet() {
  sim::SimConfig c;
  c.noise = 0;
  return c;
}

Settings ProgramSettings() {
  Settings s = test::WorkingSettings();
  s.Champ = 500;  // 2000 reply bytes, 174 ms on the wire
  return s;
}

// The virtual analyser on a pty, served from a thread of its own.
struct PtyAnalyser {
  sim::PtyServer server;
  std::atomic<bool> stop{false};
  std::thread thread;
  // `vanishAfter`: the device is unplugged halfway through the reply to the
  // command after this many (-1: never).
  PtyAnalyser(const Settings& s, int vanishAfter) : server(s, Quiet()) {
    std::string error;
    server.vanishAfter = vanishAfter;
    if (!server.Open(error)) {
      ADD_FAILURE() << error;
      return;
    }
    thread = std::thread([this] { server.Serve(stop); });
  }
  ~PtyAnalyser() {
    stop = true;
    if (thread.joinable()) thread.join();
  }
};

// The program as it runs: settings, the factory's back ends on the device
// file, the fast clock, the Load event done (in serial mode Hold is checked
// with the port still closed). Boxes are recorded with the time they came
// on the program's clock.
struct Program {
  Settings s;
  test::TempDir dir;
  std::string link;
  std::unique_ptr<PtyAnalyser> analyser;
  test::FastClock clock;
  test::ScriptedDialogs dialogs;
  Backends ports;
  std::unique_ptr<App> app;
  std::vector<double> shownAt;

  // With no `device`, the program talks to a virtual analyser on a pty.
  explicit Program(int vanishAfter = -1, const std::string& device = {})
      : s(ProgramSettings()) {
    test::EnsureQtApp();
    if (device.empty()) {
      analyser = std::make_unique<PtyAnalyser>(s, vanishAfter);
      s.RS_Device = analyser->server.DevicePath();
      if (vanishAfter >= 0) {
        // Reached through a link that Unplug removes, as the system removes
        // the node of an unplugged adapter: a freed pty number is soon taken
        // by another program's pty, and opening that must not be possible.
        link = (dir.path() / "ttyKX0").string();
        std::filesystem::create_symlink(s.RS_Device, link);
        s.RS_Device = link;
      }
    } else {
      s.RS_Device = device;
    }
    ports = MakeBackends(s, "", clock);
    app = std::make_unique<App>(
        Ports{ports.lpt.get(), ports.serial.get(), &clock, &dialogs, Locale{}});
    WireHandlers(*app);
    App& a = *app;
    a.settings = s;
    a.limits.SweepStart = a.limits.FullStart = 1000000;
    a.limits.SweepStop = a.limits.FullStop = 30000000;
    dialogs.onMessage = [this] { shownAt.push_back(clock.Seconds()); };
    FormLoad(a);
    // The loop-cable prompt of the first free-running tick is not what
    // these tests are about.
    a.form.chkCal.value = 0;
  }
  App& operator*() { return *app; }
  MainForm& form() { return app->form; }
  sim::PtyServer& server() { return analyser->server; }
  void Unplug() { std::filesystem::remove(link); }
  bool Held() { return form().chkHold.Checked(); }
  // The operator releases Hold: the port opens and the analyser resumes.
  void Release() { SetCheck(form().chkHold, 0); }
  // Runs one tick; returns its wall time in seconds.
  double TimedTick() {
    const auto t0 = Wall::now();
    test::TickThrough(*app);
    return Since(t0);
  }
  // Runs one sweep cycle (a tick, then a tick per look at the reply, a poll
  // interval apart); returns how long it took on the program's clock.
  double ClockedTick() {
    const double t0 = clock.Seconds();
    Tick(*app);
    while (Link(*app).SweepUnderWay() || Link(*app).Busy()) {
      clock.SleepMs(10);
      Tick(*app);
    }
    return clock.Seconds() - t0;
  }
};

struct Readings {
  std::vector<float> mag, ph;
  explicit Readings(App& a) : mag(Buffers(a).Adc_mag), ph(Buffers(a).Adc_ph) {}
  bool operator==(const Readings&) const = default;
};

void ExpectNoAnswer(const test::ScriptedDialogs::Shown& m, bool sweep) {
  EXPECT_EQ(m.title, "Problem?");
  EXPECT_EQ(m.icon, MsgIcon::Critical);
  EXPECT_EQ(m.text, NoAnswerText(sweep));
}

void ExpectOpenFailure(const test::ScriptedDialogs::Shown& m,
                       const std::string& device, const std::string& reason) {
  EXPECT_EQ(m.icon, MsgIcon::Critical);
  EXPECT_NE(m.text.find(device), std::string::npos) << m.text;
  EXPECT_NE(m.text.find(reason), std::string::npos) << m.text;
  EXPECT_EQ(m.text.find("gave no reason"), std::string::npos) << m.text;
}

// A sweep that answers is the baseline every fault is measured against.
void GoodSweep(Program& p) {
  const size_t shown = p.dialogs.messages.size();
  p.Release();
  ASSERT_FALSE(p.Held());
  const double took = p.TimedTick();
  ASSERT_EQ(p.dialogs.messages.size(), shown) << p.dialogs.messages.back().text;
  EXPECT_LT(took, 1.0);
  // The readings came from the analyser (the Load event left zeros).
  int filled = 0;
  for (int k = 1; k <= p.s.Champ; ++k)
    if (Buffers(*p.app).Adc_mag[k] != 0) ++filled;
  EXPECT_GT(filled, p.s.Champ - 5);
}

// A reply of the wrong size or none at all: the sweep waits its 4 s, the
// box saying that Hold is on comes, Hold is checked, which reopens the port
// and sends the idle command. That reply is wrong too, but the fault has been
// reported: one fault, one box, and the idle exchange waits only briefly (it
// used to add a no-answer box of a single exchange after a second wait of up
// to 1.5 s). Nothing read is kept.
struct ReplyFault {
  const char* name;
  sim::SerialFaults faults;
};

void PrintTo(const ReplyFault& f, std::ostream* os) { *os << f.name; }

class SweepReplyFault : public testing::TestWithParam<ReplyFault> {};

TEST_P(SweepReplyFault, TimesOutWithOneBoxAndHoldsTheOldReadings) {
  KX_SKIP_WITHOUT_PTY();
  Program p;
  GoodSweep(p);
  const Readings before(*p);

  p.server().SetFaults(GetParam().faults);
  const long commands = p.server().Commands();
  const double t0 = p.clock.Seconds();
  const double took = p.ClockedTick();

  ASSERT_EQ(p.dialogs.messages.size(), 1u);
  ExpectNoAnswer(p.dialogs.messages[0], true);
  const double sweepWait = p.shownAt[0] - t0;
  const double idleWait = t0 + took - p.shownAt[0];
  EXPECT_GT(sweepWait, 3.5 - 0.05);
  EXPECT_LT(sweepWait, kSweepWait + kMargin);
  EXPECT_LT(idleWait, 0.3);
  EXPECT_LT(took, kSweepWait + kMargin);
  RecordProperty("sweep_wait_s", std::to_string(sweepWait));
  RecordProperty("idle_wait_s", std::to_string(idleWait));
  // The sweep's command and the idle command reached the analyser.
  EXPECT_EQ(p.server().Commands(), commands + 2);

  EXPECT_TRUE(p.Held());
  EXPECT_EQ(p.form().chkHold.backColor, kRed);
  EXPECT_TRUE(Readings(*p) == before);
  EXPECT_TRUE(p.ports.serial->IsOpen());

  // Held: the next ticks send nothing and show nothing.
  for (int k = 0; k < 3; ++k) EXPECT_LT(p.TimedTick(), 0.5);
  EXPECT_EQ(p.server().Commands(), commands + 2);
  EXPECT_EQ(p.dialogs.messages.size(), 1u);
  EXPECT_TRUE(Readings(*p) == before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SweepReplyFault,
    testing::Values(ReplyFault{"Silence", {.silent = true}},
                    ReplyFault{"ShortReply", {.shortReply = true}},
                    ReplyFault{"LongReply", {.longReply = true}},
                    ReplyFault{"StrayBytesFirst", {.stray = true}}),
    [](const testing::TestParamInfo<ReplyFault>& info) {
      return std::string(info.param.name);
    });

TEST(FaultInjection, AnalyserThatAnswersAgainSweepsAfterHoldIsReleased) {
  KX_SKIP_WITHOUT_PTY();
  Program p;
  GoodSweep(p);
  p.server().SetFaults({.silent = true});
  p.TimedTick();
  ASSERT_EQ(p.dialogs.messages.size(), 1u);
  ASSERT_TRUE(p.Held());
  const Readings held(*p);

  // Switched on again; the operator releases Hold and the sweeps resume on
  // the port the Hold handler reopened.
  p.server().SetFaults({});
  p.Release();
  Buffers(*p.app).Adc_mag.assign(Buffers(*p.app).Adc_mag.size(), 0);
  EXPECT_LT(p.TimedTick(), 1.0);
  EXPECT_EQ(p.dialogs.messages.size(), 1u);
  EXPECT_FALSE(p.Held());
  // Without noise the antenna reads as it did before the fault.
  EXPECT_TRUE(Readings(*p) == held);
}

TEST(FaultInjection, HighByteAboveThreeKeepsOnlyThatReading) {
  KX_SKIP_WITHOUT_PTY();
  Program p;
  GoodSweep(p);
  App& a = *p;
  // Marks that no reading can have, to see which ones the faulty sweep
  // overwrote.
  Buffers(a).Adc_ph.assign(Buffers(a).Adc_ph.size(), -1);
  Buffers(a).Adc_mag.assign(Buffers(a).Adc_mag.size(), -1);
  p.server().SetFaults({.highByte = true});
  EXPECT_LT(p.TimedTick(), 1.0);
  EXPECT_TRUE(p.dialogs.messages.empty());
  EXPECT_FALSE(p.Held());
  EXPECT_EQ(Buffers(a).Adc_ph[1], -1);  // group 1's phase high byte read 4
  EXPECT_GE(Buffers(a).Adc_mag[1], 0);
  for (int k = 2; k <= p.s.Champ; ++k) {
    EXPECT_GE(Buffers(a).Adc_ph[k], 0) << k;
    EXPECT_GE(Buffers(a).Adc_mag[k], 0) << k;
  }
  EXPECT_EQ(Buffers(a).Adc_ph[0], -1);  // the serial link never writes index 0
}

// A peer whose every reply comes whole but cannot be read: one byte late
// (each group takes a low byte for a high one), or with high bytes above 3.
// Sweeping goes on without a box and, after two sweeps in a row without a
// point read, the status bar says so, with the bad groups; the first sweep
// read again clears it. Before, nothing was said: a blank chart, sweep
// after sweep.
TEST(FaultInjection, UnreadableRepliesAreSaidAndSweepingGoesOn) {
  for (const sim::SerialFaults faults :
       {sim::SerialFaults{.shifted = true},
        sim::SerialFaults{.highBytes = true}}) {
    SCOPED_TRACE(faults.shifted ? "shifted" : "high bytes");
    Program p;
    GoodSweep(p);
    const MainForm& f = p.form();
    p.server().SetFaults(faults);
    EXPECT_LT(p.TimedTick(), 1.0);
    EXPECT_FALSE(f.lblSweepStatus.visible) << "one sweep is not yet a pattern";
    EXPECT_LT(p.TimedTick(), 1.0);
    ASSERT_NE(p.app->sweep, nullptr);
    EXPECT_FALSE(p.app->sweep->Any()) << "no point of it was read";
    EXPECT_TRUE(f.lblSweepStatus.visible);
    EXPECT_FALSE(f.lblPortStatus.visible);
    // No point read: every group of both replies was bad.
    EXPECT_EQ(f.lblSweepStatus.caption,
              UnreadableText(2 * static_cast<int64_t>(p.s.Champ)));
    EXPECT_FALSE(p.Held());
    EXPECT_TRUE(p.dialogs.messages.empty());

    p.server().SetFaults({});
    EXPECT_LT(p.TimedTick(), 1.0);
    EXPECT_TRUE(p.app->sweep->Any());
    EXPECT_FALSE(f.lblSweepStatus.visible);
    EXPECT_TRUE(f.lblPortStatus.visible);
  }
}

// The resume burst counts three commands and the good sweep one: the next
// sweep is cut off halfway through its reply and the pty disappears.
constexpr int kCommandsBeforeSecondSweep = 4;

TEST(FaultInjection, DeviceVanishingMidSweepEndsInOneBoxAndHold) {
  KX_SKIP_WITHOUT_PTY();
  Program p(kCommandsBeforeSecondSweep);
  GoodSweep(p);
  const Readings before(*p);
  const std::string device = p.s.RS_Device;

  const double took = p.ClockedTick();
  // The port closes on its first read error, so the sweep gives up at once
  // instead of waiting out its 4 s; the Hold handler finds it closed and
  // sends no idle command, so there is no second box.
  EXPECT_LT(took, 1.0);
  RecordProperty("tick_s", std::to_string(took));
  ASSERT_EQ(p.dialogs.messages.size(), 1u);
  ExpectNoAnswer(p.dialogs.messages[0], true);
  EXPECT_TRUE(p.Held());
  EXPECT_TRUE(Readings(*p) == before);
  EXPECT_FALSE(p.ports.serial->IsOpen());

  // Unplugged: releasing Hold reports the missing device once, the ticks
  // after it hold again without another box.
  p.Unplug();
  p.Release();
  ASSERT_EQ(p.dialogs.messages.size(), 2u);
  ExpectOpenFailure(p.dialogs.messages[1], device, "No such file");
  for (int k = 0; k < 3; ++k) EXPECT_LT(p.TimedTick(), 0.5);
  EXPECT_TRUE(p.Held());
  EXPECT_EQ(p.dialogs.messages.size(), 2u);
  EXPECT_TRUE(Readings(*p) == before);
}

// In Generator mode with the output on: entering the mode closes the port,
// Start opens it; each tick is one exchange.
void GeneratorOn(Program& p) {
  SelectMode(*p, "Generator");
  ASSERT_EQ(p.app->modeState.GeneratorMode, 1);
  p.form().cmdStart.click();
  ASSERT_EQ(p.app->gen.GeneratorOn, 1);
  ASSERT_TRUE(p.ports.serial->IsOpen());
}

void ExpectGeneratorOff(Program& p) {
  EXPECT_EQ(p.app->gen.GeneratorOn, 0);
  EXPECT_EQ(p.form().cmdStart.caption, "&OFF");
  EXPECT_EQ(p.form().cmdStart.backColor, kRed);
}

TEST(FaultInjection, DeviceVanishingMidGeneratorExchangeSwitchesTheOutputOff) {
  KX_SKIP_WITHOUT_PTY();
  Program p(/*vanishAfter=*/1);
  GeneratorOn(p);
  EXPECT_LT(p.TimedTick(), 0.5);
  ASSERT_TRUE(p.dialogs.messages.empty()) << p.dialogs.messages[0].text;
  ASSERT_EQ(p.app->gen.GeneratorOn, 1);
  const Readings before(*p);
  EXPECT_GT(Buffers(*p.app).Adc_mag[1], 0);

  // Two of the four reply bytes, then the device is gone.
  const double took = p.ClockedTick();
  EXPECT_LT(took, kPointWait + kMargin);
  RecordProperty("tick_s", std::to_string(took));
  ASSERT_EQ(p.dialogs.messages.size(), 1u);
  ExpectNoAnswer(p.dialogs.messages[0], false);
  ExpectGeneratorOff(p);
  EXPECT_TRUE(Readings(*p) == before);

  // Off: the ticks leave the port alone. Start again finds no device: one
  // box naming it, and the output stays off however often it is pressed.
  for (int k = 0; k < 3; ++k) EXPECT_LT(p.TimedTick(), 0.5);
  EXPECT_EQ(p.dialogs.messages.size(), 1u);
  p.Unplug();
  p.form().cmdStart.click();
  ASSERT_EQ(p.dialogs.messages.size(), 2u);
  ExpectOpenFailure(p.dialogs.messages[1], p.s.RS_Device, "No such file");
  ExpectGeneratorOff(p);
  p.form().cmdStart.click();
  p.TimedTick();
  EXPECT_EQ(p.dialogs.messages.size(), 2u);
  ExpectGeneratorOff(p);
  EXPECT_TRUE(Readings(*p) == before);
}

TEST(FaultInjection, GeneratorReplyTooLongTimesOutAndSwitchesTheOutputOff) {
  KX_SKIP_WITHOUT_PTY();
  Program p;
  GeneratorOn(p);
  p.TimedTick();
  ASSERT_TRUE(p.dialogs.messages.empty());
  const Readings before(*p);

  p.server().SetFaults({.longReply = true});
  const double t0 = p.clock.Seconds();
  const double took = p.ClockedTick();
  ASSERT_EQ(p.dialogs.messages.size(), 1u);
  ExpectNoAnswer(p.dialogs.messages[0], false);
  const double wait = p.shownAt[0] - t0;
  EXPECT_GT(wait, 0.5 - 0.05);
  EXPECT_LT(wait, kPointWait + kMargin);
  EXPECT_LT(took, kPointWait + kMargin);
  RecordProperty("wait_s", std::to_string(wait));
  ExpectGeneratorOff(p);
  EXPECT_TRUE(Readings(*p) == before);
  // The port stays open; no exchange until the output is switched on.
  EXPECT_TRUE(p.ports.serial->IsOpen());
  const long commands = p.server().Commands();
  p.TimedTick();
  EXPECT_EQ(p.server().Commands(), commands);
  EXPECT_EQ(p.dialogs.messages.size(), 1u);
}

TEST(FaultInjection, GeneratorHighByteKeepsThePhaseAndStaysOn) {
  KX_SKIP_WITHOUT_PTY();
  Program p;
  GeneratorOn(p);
  p.TimedTick();
  ASSERT_TRUE(p.dialogs.messages.empty());
  App& a = *p;
  Buffers(a).Adc_ph[1] = -1;
  Buffers(a).Adc_mag[1] = -1;
  p.server().SetFaults({.highByte = true});
  EXPECT_LT(p.TimedTick(), 0.5);
  EXPECT_TRUE(p.dialogs.messages.empty());
  EXPECT_EQ(a.gen.GeneratorOn, 1);
  EXPECT_EQ(Buffers(a).Adc_ph[1], -1);
  EXPECT_GE(Buffers(a).Adc_mag[1], 0);
}

TEST(FaultInjection, BusyPortIsReportedOnceAndWorksWhenFreed) {
  KX_SKIP_WITHOUT_PTY();
  Program p;
  // Another program holds the port.
  auto holder = std::make_unique<QtSerialPort>(p.s.RS_Device);
  std::string reason;
  ASSERT_TRUE(holder->Open(reason)) << reason;

  p.Release();
  ASSERT_EQ(p.dialogs.messages.size(), 1u);
  const auto& m = p.dialogs.messages[0];
  ExpectOpenFailure(m, p.s.RS_Device, "busy");
  EXPECT_NE(m.text.find("Another program holds the port"), std::string::npos)
      << m.text;
  EXPECT_EQ(m.text.find("dialout"), std::string::npos) << m.text;
  for (int k = 0; k < 3; ++k) EXPECT_LT(p.TimedTick(), 0.5);
  EXPECT_TRUE(p.Held());
  EXPECT_EQ(p.dialogs.messages.size(), 1u);
  EXPECT_EQ(p.server().Commands(), 0);

  // The other program lets go: releasing Hold opens the port and sweeps.
  holder.reset();
  GoodSweep(p);
  EXPECT_EQ(p.dialogs.messages.size(), 1u);
}

TEST(FaultInjection, PortThatCannotBeOpenedIsReportedOnce) {
  test::TempDir dir;
  const std::string file = dir.Write("not-a-tty", "");
  // A name cut short by a NUL byte: once crashed the program from the
  // second try on, and left a lock file behind for a port nobody holds.
  const std::string cut = "ttyKXnul" + std::to_string(getpid());
  const std::string withNul = (dir.path() / cut).string() + '\0' + "x";
  dir.Write(cut, "");
  struct Case {
    std::string device, reason;
    std::string shown = device;  // as the message quotes it
  } cases[] = {
      {"/dev/ttyUSB99", "No such file"},
      {(dir.path() / "ttyKX0").string(), "No such file"},
      {file, ""},  // a plain file: some reason from the system
      // The NUL shows as an escape, never as the end of the name.
      {withNul, "NUL byte", (dir.path() / cut).string() + "\\x00x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    Program p(-1, c.device);
    p.Release();
    ASSERT_EQ(p.dialogs.messages.size(), 1u);
    ExpectOpenFailure(p.dialogs.messages[0], c.shown, c.reason);
    const Readings before(*p);
    // A sweep stops as after a time-out; the generator cannot be switched
    // on; no further box either way.
    for (int k = 0; k < 3; ++k) EXPECT_LT(p.TimedTick(), 0.5);
    EXPECT_TRUE(p.Held());
    SelectMode(*p, "Generator");
    p.form().cmdStart.click();
    ExpectGeneratorOff(p);
    p.TimedTick();
    EXPECT_EQ(p.dialogs.messages.size(), 1u);
    EXPECT_TRUE(Readings(*p) == before);
  }
  std::error_code ec;
  for (const char* locks : {"/run/lock", "/var/lock"})
    for (const auto& e : std::filesystem::directory_iterator(locks, ec))
      EXPECT_EQ(e.path().string().find(cut), std::string::npos) << e.path();
}

}  // namespace
}  // namespace kx
