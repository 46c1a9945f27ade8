// SPDX-License-Identifier: GPL-3.0-or-later
// The real serial back end against the virtual analyser served on a
// pseudo-terminal: the whole way through the operating system's tty layer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <QSerialPort>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/form_load.h"
#include "app/handlers.h"
#include "app/shutdown.h"
#include "app/take_sweep.h"
#include "app/tick.h"
#include "core/control.h"
#include "core/numbers.h"
#include "fakes.h"
#include "link/lpt_bus.h"
#include "link/serial_link.h"
#include "platform/qt_serial_port.h"
#include "platform/steady_clock.h"
#include "pty_check.h"
#include "qt/form_view.h"
#include "qt_app.h"
#include "sim/pty_server.h"
#include "sim/virtual_serial.h"
#include "temp_files.h"

namespace kx {
namespace {

using Clock = std::chrono::steady_clock;

sim::SimConfig Quiet() {
  sim::SimConfig c;
  c.load = sim::ReflectionLoad::OpenCable;
  c.noise = 0;
  return c;
}

// The virtual analyser on a pty, served from a thread of its own.
struct PtyRig {
  Settings s = test::WorkingSettings();
  sim::PtyServer server{s, Quiet()};
  sim::VirtualAnalyser reference{s, Quiet()};
  std::atomic<bool> stop{false};
  std::thread thread;
  explicit PtyRig(int vanishAfter = -1) {
    test::EnsureQtApp();
    std::string error;
    server.vanishAfter = vanishAfter;
    if (!server.Open(error)) ADD_FAILURE() << error;
  }
  void Start() {
    thread = std::thread([this] { server.Serve(stop); });
  }
  ~PtyRig() {
    stop = true;
    if (thread.joinable()) thread.join();
  }
};

void SendCommand(SerialPort& port, double path, double start, double points,
                 double step) {
  for (double v : {path, start, points, step}) {
    port.Output(CommandText(v) + "\r");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Polls as the program does (a look, then 10 ms) until `want` bytes are
// waiting or `budget` has passed; returns the count last seen.
int WaitFor(SerialPort& port, int want, std::chrono::milliseconds budget) {
  const auto end = Clock::now() + budget;
  int n = port.InBufferCount();
  while (n != want && Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    n = port.InBufferCount();
  }
  return n;
}

TEST(SerialEndToEnd, SweepThroughAPseudoTerminal) {
  KX_SKIP_WITHOUT_PTY();
  PtyRig rig;
  rig.Start();
  QtSerialPort port(rig.server.DevicePath());
  std::string reason;
  ASSERT_TRUE(port.Open(reason)) << reason;
  EXPECT_EQ(port.DeviceName(), rig.server.DevicePath());

  // 500 points above 1 MHz in steps of 58 kHz: 2000 bytes, 174 ms on the
  // wire at 115200 bit/s. The analyser steps before each reading.
  const auto t0 = Clock::now();
  SendCommand(port, 0, 23860929, 500, 1383934);
  ASSERT_EQ(WaitFor(port, 2000, std::chrono::seconds(4)), 2000);
  EXPECT_GE(Clock::now() - t0, std::chrono::milliseconds(150));
  const std::string reply = port.Input();
  ASSERT_EQ(reply.size(), 2000u);
  EXPECT_EQ(port.InBufferCount(), 0);
  for (int k : {0, 1, 250, 499}) {
    const uint32_t word = 23860929u + 1383934u * static_cast<uint32_t>(k + 1);
    const sim::Reading want = rig.reference.Expected(
        rig.reference.FrequencyOf(word), sim::Path::Reflection);
    auto b = [&](int i) { return static_cast<uint8_t>(reply[4 * k + i]); };
    EXPECT_EQ(b(0) + 256 * b(1), want.ph) << k;
    EXPECT_EQ(b(2) + 256 * b(3), want.mag) << k;
  }

  // The idle command, then the port closed and opened again as the Hold
  // handler does: nothing left over.
  SendCommand(port, 1, .01, 1, 0);
  EXPECT_EQ(WaitFor(port, 4, std::chrono::seconds(1)), 4);
  port.Close();
  EXPECT_FALSE(port.IsOpen());
  ASSERT_TRUE(port.Open(reason)) << reason;
  EXPECT_EQ(port.InBufferCount(), 0);
}

using kx::test::FastClock;

// The program's sweep taken whole (TakeSweep) on the pty and the fast clock,
// from 1 MHz in steps of `step` Hz, Hold released.
struct Sweeper {
  QtSerialPort port;
  FastClock clock;
  test::ScriptedDialogs dialogs;
  test::RecordingPort lpt;
  App app{Ports{&lpt, &port, &clock, &dialogs, Locale{}}};
  Sweeper(PtyRig& rig, double step) : port(rig.server.DevicePath()) {
    WireHandlers(app);
    app.settings = rig.s;
    Buffers(app).Adc_mag.assign(rig.s.Champ + 1, -1);
    Buffers(app).Adc_ph.assign(rig.s.Champ + 1, -1);
    app.limits.SweepStart = 1000000;
    app.limits.FreqStep = step;
    Link(app).Start();  // as the Load event starts it
    app.form.chkHold.value = 0;
  }
};

// The program's own serial sweep on the real back end.
TEST(SerialEndToEnd, ProgramSweepsThroughAPseudoTerminal) {
  KX_SKIP_WITHOUT_PTY();
  PtyRig rig;
  rig.Start();
  Sweeper sweeper(rig, 58000);
  App& app = sweeper.app;
  FastClock& clock = sweeper.clock;
  test::ScriptedDialogs& dialogs = sweeper.dialogs;
  const int champ = rig.s.Champ;  // 500 points

  TakeSweepWhole(app);
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
  // The command starts at SweepStart's word and the analyser steps before
  // each reading: point k is labelled at start word + k x step word.
  const int64_t start = TuningWord(app.settings, app.limits.SweepStart);
  const int64_t step = TuningWord(app.settings, app.limits.FreqStep);
  ASSERT_NE(app.sweep, nullptr);
  EXPECT_FALSE(app.sweep->Measured(0));
  for (int i = 1; i <= champ; ++i) {
    const auto word = static_cast<uint32_t>(start + i * step);
    const double f = rig.reference.FrequencyOf(word);
    const sim::Reading want = rig.reference.Expected(f, sim::Path::Reflection);
    ASSERT_EQ(Buffers(app).Adc_ph[i], want.ph) << i;
    ASSERT_EQ(Buffers(app).Adc_mag[i], want.mag) << i;
    ASSERT_TRUE(app.sweep->Measured(i)) << i;
    ASSERT_NEAR(app.sweep->freq[i], f, 1e-6) << i;
    // Within the step word's rounding, half a word (0.021 Hz) per step.
    ASSERT_NEAR(app.sweep->freq[i],
                app.limits.SweepStart + i * app.limits.FreqStep, 0.03 * (i + 1))
        << i;
  }

  // Silence: the sweep's message after its time-out (4.17 s, the start mark
  // rounded to a whole second), then Hold and its idle exchange, on the
  // program's clock. One fault, one box: that exchange gets no answer
  // either, and no longer shows a second no-answer message of a single exchange
  // after its own second of waiting. On the wall the waits take what the fast
  // clock's sleeps take on a loaded machine.
  rig.server.SetFaults({.silent = true});
  const double t0 = clock.Seconds();
  TakeSweepWhole(app);
  EXPECT_LT(clock.Seconds() - t0, 5.0);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("release it to try again"),
            std::string::npos);
  EXPECT_TRUE(app.form.chkHold.Checked());
}

// An analyser that writes a 2000-point reply (8000 bytes) at once: the
// reply is taken whole, not cut at the 4096 bytes kept while nobody waits;
// a burst one byte too long still shows as too long. Once the exchange is
// over, the bound for input nobody waits for holds again.
TEST(SerialEndToEnd, ReplyInOneBurstIsTakenWhole) {
  KX_SKIP_WITHOUT_PTY();
  PtyRig rig;
  rig.s.Champ = 2000;
  rig.server.paced = false;
  rig.Start();
  Sweeper sweeper(rig, 29000);
  App& app = sweeper.app;
  QtSerialPort& port = sweeper.port;
  test::ScriptedDialogs& dialogs = sweeper.dialogs;
  const int champ = rig.s.Champ;

  TakeSweepWhole(app);
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
  const int64_t start = TuningWord(app.settings, app.limits.SweepStart);
  const int64_t step = TuningWord(app.settings, app.limits.FreqStep);
  for (int i = 1; i <= champ; ++i) {
    const auto word = static_cast<uint32_t>(start + i * step);
    const sim::Reading want = rig.reference.Expected(
        rig.reference.FrequencyOf(word), sim::Path::Reflection);
    ASSERT_EQ(Buffers(app).Adc_ph[i], want.ph) << i;
    ASSERT_EQ(Buffers(app).Adc_mag[i], want.mag) << i;
  }

  rig.server.SetFaults({.longReply = true});
  TakeSweepWhole(app);
  ASSERT_GE(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("release it to try again"),
            std::string::npos);
  EXPECT_TRUE(app.form.chkHold.Checked());

  // On Hold with the port open, an analyser that keeps sending: 256 bytes
  // every 20 ms, about 7700 in 0.6 s.
  std::string reason;
  ASSERT_TRUE(port.Open(reason)) << reason;
  port.ClearInput();
  rig.server.SetFaults({.chatter = true});
  const auto end = Clock::now() + std::chrono::milliseconds(600);
  while (Clock::now() < end)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  rig.server.SetFaults({});
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(port.InBufferCount(), static_cast<int>(kSerialInputBuffer));
}

// The whole program on the pty and the wall clock, after its Load event,
// Hold released: 500 points, 2000 bytes, 174 ms on the wire.
struct Program {
  QtSerialPort port;
  SteadyClock clock;
  test::ScriptedDialogs dialogs;
  test::RecordingPort lpt;
  App app{Ports{&lpt, &port, &clock, &dialogs, Locale{}}};
  explicit Program(PtyRig& rig) : port(rig.server.DevicePath()) {
    WireHandlers(app);
    app.settings = rig.s;
    app.settings.Port_type = 2;
    app.limits.SweepStart = app.limits.FullStart = 1000000;
    app.limits.SweepStop = app.limits.FullStop = 30000000;
    FormLoad(app);
    app.form.chkCal.value = 0;  // no loop-cable prompt
    UserToggle(app.form.chkHold);
  }
};

// Hold while a reply arrives: the port closes and the analyser sends the
// rest to nobody. What of it the system had taken in while the port was
// closed must not come back when the idle exchange opens it again, or that
// exchange reads the old reply's tail and ends in "No answer". On the wall
// clock, since the analyser keeps to it.
TEST(SerialEndToEnd, HoldWhileAReplyArrivesIdlesAndSweepsAgainWithoutABox) {
  KX_SKIP_WITHOUT_PTY();
  PtyRig rig;
  rig.Start();
  Program program(rig);
  App& app = program.app;
  test::ScriptedDialogs& dialogs = program.dialogs;
  test::TickThrough(app);
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
  const auto first = app.sweep;
  ASSERT_NE(first, nullptr);

  Tick(app);
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  Tick(app);
  ASSERT_TRUE(Link(app).SweepUnderWay());
  const long commands = rig.server.Commands();
  UserToggle(app.form.chkHold);
  EXPECT_FALSE(Link(app).SweepUnderWay());
  // The ticks on Hold until the rest has had its time on the wire and the
  // idle exchange is through (some 0.3 s; a loaded machine may take longer).
  const auto end = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < end && rig.server.Commands() == commands) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Tick(app);
  }
  EXPECT_EQ(rig.server.Commands(), commands + 1);
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
  EXPECT_TRUE(program.port.IsOpen());  // idled, not given up
  EXPECT_EQ(app.sweep, first);

  UserToggle(app.form.chkHold);
  test::TickThrough(app);
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
  EXPECT_FALSE(app.form.chkHold.Checked());
  EXPECT_NE(app.sweep, first);
}

// Exit while a reply arrives, on the real wire: the rest of the reply goes
// to a closed port, and only then does the analyser get the idle exchange,
// which it answers in full (no box). Exit used to close the port at once
// and leave the analyser on its last frequency.
TEST(SerialEndToEnd, ExitWhileAReplyArrivesParksTheAnalyserAfterIt) {
  PtyRig rig;
  rig.s.Champ = 4000;  // 1.39 s on the wire
  rig.Start();
  Program program(rig);
  App& app = program.app;
  Tick(app);
  const auto begun = Clock::now();
  while (Link(app).SweepShare() < 0.25 &&
         Clock::now() - begun < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Tick(app);
  }
  ASSERT_TRUE(Link(app).SweepUnderWay());
  const long commands = rig.server.Commands();
  OnExit(app);
  ASSERT_FALSE(app.session.ended);
  const auto exited = Clock::now();
  while (!app.session.ended &&
         Clock::now() - exited < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Tick(app);
    if (!app.session.ended) {
      EXPECT_EQ(rig.server.Commands(), commands);
    }
  }
  ASSERT_TRUE(app.session.ended);
  EXPECT_EQ(rig.server.Commands(), commands + 1);
  EXPECT_TRUE(program.dialogs.messages.empty())
      << program.dialogs.messages[0].text;
  EXPECT_FALSE(program.port.IsOpen());
}

// What a pseudo-terminal holds while nobody reads its slave (here about
// 20 KB); the rest of a reply sent meanwhile has nowhere to go.
size_t PtyCapacity() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return 0;
  const int slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
  termios tio{};
  tcgetattr(slave, &tio);
  cfmakeraw(&tio);
  tcsetattr(slave, TCSANOW, &tio);
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  const std::string block(256, 'x');
  size_t n = 0;
  for (ssize_t w; (w = ::write(master, block.data(), block.size())) > 0;)
    n += static_cast<size_t>(w);
  ::close(slave);
  ::close(master);
  return n;
}

// The analyser's wire does not wait for a receiver: a reply sent to a
// closed port is lost beyond what the adapter (here the pty) holds, which
// the next opening drops. Held back instead, it poured out after the
// opening and spoilt the idle exchange after a Hold in a long sweep.
TEST(SerialEndToEnd, AReplyToAClosedPortIsLostBeyondWhatThePortHolds) {
  KX_SKIP_WITHOUT_PTY();
  const size_t capacity = PtyCapacity();
  ASSERT_GT(capacity, 0u);
  PtyRig rig;
  rig.Start();
  QtSerialPort port(rig.server.DevicePath());
  std::string reason;
  ASSERT_TRUE(port.Open(reason)) << reason;
  const size_t points = capacity / 4 + 2000;
  const long commands = rig.server.Commands();
  SendCommand(port, 0, 23860929, static_cast<double>(points), 10000);
  // Closed once the analyser has the command: closing flushes what it has
  // not yet read, and a loaded machine may run its thread late.
  const auto begun = Clock::now();
  auto wait = [&](auto done) {
    while (!done() && Clock::now() - begun < std::chrono::seconds(20))
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
  };
  ASSERT_TRUE(wait([&] { return rig.server.Commands() > commands; }));
  port.Close();
  // The whole reply has had its time on the wire.
  ASSERT_TRUE(wait([&] { return rig.server.Unsent() == 0; }));
  ASSERT_TRUE(port.Open(reason)) << reason;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(port.InBufferCount(), 0);
  SendCommand(port, 1, .01, 1, 0);
  EXPECT_EQ(WaitFor(port, 4, std::chrono::seconds(5)), 4);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(port.InBufferCount(), 4);
}

// A copy of the program that ended in the middle of a long sweep leaves the
// analyser sending the rest. The next copy hears that on opening the port
// and lets it pass before its first command: no reply of its own is mixed
// with the old one's tail.
TEST(SerialEndToEnd, ARestartWhileTheOldReplyStillArrivesWaitsForIt) {
  KX_SKIP_WITHOUT_PTY();
  PtyRig rig;
  rig.Start();
  {
    QtSerialPort before(rig.server.DevicePath());
    std::string reason;
    ASSERT_TRUE(before.Open(reason)) << reason;
    SendCommand(before, 0, 23860929, 6000, 10000);  // 2.1 s on the wire
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  Program program(rig);
  App& app = program.app;
  test::ScriptedDialogs& dialogs = program.dialogs;
  const auto begun = Clock::now();
  std::vector<std::shared_ptr<const Sweep>> sweeps;
  while (sweeps.size() < 2 && Clock::now() - begun < std::chrono::seconds(8)) {
    test::TickThrough(app);
    if (app.sweep && (sweeps.empty() || sweeps.back() != app.sweep))
      sweeps.push_back(app.sweep);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
  ASSERT_EQ(sweeps.size(), 2u);
  // The first sweep reads what the second, quiet one reads.
  EXPECT_EQ(sweeps[0]->mag, sweeps[1]->mag);
  EXPECT_EQ(sweeps[0]->ph, sweeps[1]->ph);
}

TEST(SerialEndToEnd, FaultyRepliesShowAsWrongCounts) {
  KX_SKIP_WITHOUT_PTY();
  struct Case {
    const char* what;
    sim::SerialFaults faults;
    int count;  // bytes for a one-point command
  } cases[] = {
      {"silent", {.silent = true}, 0},
      {"stray bytes", {.stray = true}, 7},
      {"short reply", {.shortReply = true}, 3},
      {"long reply", {.longReply = true}, 5},
  };
  PtyRig rig;
  rig.Start();
  QtSerialPort port(rig.server.DevicePath());
  std::string reason;
  ASSERT_TRUE(port.Open(reason)) << reason;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig.server.SetFaults(c.faults);
    SendCommand(port, 1, 238609294, 1, 0);
    // Give the reply time to arrive completely, then make sure no more
    // follows.
    EXPECT_EQ(WaitFor(port, c.count, std::chrono::milliseconds(500)), c.count);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(port.InBufferCount(), c.count);
    port.ClearInput();
    EXPECT_EQ(port.InBufferCount(), 0);
  }
}

// The port tells once, from the event loop, when the reply it was told to
// expect is in, and waits a fraction of a millisecond for more: bytes that
// are there end the wait at once, none end it when it runs out.
TEST(SerialEndToEnd, ThePortTellsWhenTheReplyIsInAndWaitsBrieflyForMore) {
  KX_SKIP_WITHOUT_PTY();
  PtyRig rig;
  rig.Start();
  QtSerialPort port(rig.server.DevicePath());
  std::string reason;
  ASSERT_TRUE(port.Open(reason)) << reason;
  int told = 0;
  int countWhenTold = -1;
  port.WhenReplyIn([&] {
    ++told;
    countWhenTold = static_cast<int>(port.Input().size());
  });
  port.Expect(2000);
  SendCommand(port, 0, 23860929, 500, 1383934);
  const auto end = Clock::now() + std::chrono::seconds(4);
  while (told == 0 && Clock::now() < end)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(countWhenTold, 2000) << "the reply whole, in the event loop";
  QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(told, 1) << "once for each expectation";

  // Nothing more comes: the wait runs out.
  const auto t0 = Clock::now();
  EXPECT_FALSE(port.WaitForMore(0.002));
  EXPECT_GE(Clock::now() - t0, std::chrono::microseconds(2000));
  // A reply already at the device ends it at once.
  SendCommand(port, 1, .01, 1, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto t1 = Clock::now();
  EXPECT_TRUE(port.WaitForMore(0.5));
  EXPECT_LT(Clock::now() - t1, std::chrono::milliseconds(100));
  EXPECT_EQ(port.InBufferCount(), 4);
  port.Expect(0);
}

// In its window the program takes a reply when it is in, not at the next
// look: 500 points (2000 bytes, 174 ms on the wire) come one after the
// other with little more than the command between. Each reply used to cost
// some 20 ms more, a look to find it whole and a second to settle it.
TEST(SerialEndToEnd, TheWindowSweepsAtTheWiresPace) {
  KX_SKIP_WITHOUT_PTY();
  PtyRig rig;
  rig.Start();
  Program program(rig);
  App& app = program.app;
  FormView view(app);
  view.show();
  view.StartTimer();
  std::vector<double> filed;
  std::shared_ptr<const Sweep> last = app.sweep;
  const auto t0 = Clock::now();
  const auto end = t0 + std::chrono::seconds(10);
  while (filed.size() < 12 && Clock::now() < end) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
    if (app.sweep != last) {
      last = app.sweep;
      filed.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
  }
  EXPECT_TRUE(program.dialogs.messages.empty())
      << program.dialogs.messages[0].text;
  ASSERT_EQ(filed.size(), 12u);
  std::vector<double> periods;
  for (size_t k = 2; k < filed.size(); ++k)
    periods.push_back(filed[k] - filed[k - 1]);
  std::sort(periods.begin(), periods.end());
  const double wire = 500 * 4 * 10 / 115200.0;
  // The wire, the command's 3 ms of pauses and the reply's guard. A late
  // look costs every reply, so the quickest periods show it; the slowest
  // are a busy machine's (other tests, a sanitizer) and tell nothing.
  std::string all;
  for (double p : periods) all += " " + std::to_string(p / wire);
  EXPECT_LT(periods[periods.size() / 4] / wire, 1.07) << all;
}

// A read error of a device still there (a read that came after the bytes
// were taken in) leaves the port open; one of a device gone closes it, as
// does a removed device.
TEST(SerialEndToEnd, OnlyAnErrorOfADeviceGoneEndsThePort) {
  KX_SKIP_WITHOUT_PTY();
  auto rig = std::make_unique<PtyRig>();
  rig->Start();
  QSerialPort port(QString::fromStdString(rig->server.DevicePath()));
  ASSERT_TRUE(port.open(QIODevice::ReadWrite));
  using E = QSerialPort::SerialPortError;
  for (E e : {E::ReadError, E::WriteError, E::TimeoutError})
    EXPECT_FALSE(QtSerialPort::ErrorLasts(port, e)) << e;
  EXPECT_TRUE(QtSerialPort::ErrorLasts(port, E::ResourceError));
  rig.reset();  // the analyser's end of the pty closes
  for (E e : {E::ReadError, E::WriteError, E::ResourceError})
    EXPECT_TRUE(QtSerialPort::ErrorLasts(port, e)) << e;
  EXPECT_FALSE(QtSerialPort::ErrorLasts(port, E::TimeoutError));
}

TEST(SerialEndToEnd, DeviceGoneMidReplyClosesThePortWithoutHanging) {
  KX_SKIP_WITHOUT_PTY();
  PtyRig rig(/*vanishAfter=*/0);
  rig.Start();
  // Reached through a link that goes with the device, as the system removes
  // the node of an unplugged adapter: the freed pty number is soon taken by
  // another test's pty, which must not open in its place.
  test::TempDir dir;
  const std::string link = (dir.path() / "ttyKX0").string();
  std::filesystem::create_symlink(rig.server.DevicePath(), link);
  QtSerialPort port(link);
  std::string reason;
  ASSERT_TRUE(port.Open(reason)) << reason;
  SendCommand(port, 0, 23860929, 500, 1383934);
  // Half a reply, then the other end is gone: the port closes itself on the
  // first read error, and looking at it stays cheap.
  const auto t0 = Clock::now();
  for (int k = 0; k < 100 && port.IsOpen(); ++k) {
    port.InBufferCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(port.IsOpen());
  EXPECT_LT(Clock::now() - t0, std::chrono::milliseconds(900));
  const auto t1 = Clock::now();
  for (int k = 0; k < 1000; ++k) EXPECT_EQ(port.InBufferCount(), 0);
  port.Output(" 0\r");
  EXPECT_EQ(port.Input(), "");
  EXPECT_LT(Clock::now() - t1, std::chrono::milliseconds(100));
  // And it cannot be opened again.
  std::filesystem::remove(link);
  EXPECT_FALSE(port.Open(reason));
  EXPECT_FALSE(reason.empty());
}

TEST(SerialEndToEnd, DeviceGoneBetweenExchangesClosesThePortInTheEventLoop) {
  KX_SKIP_WITHOUT_PTY();
  PtyRig rig(/*vanishAfter=*/0);
  rig.Start();
  QtSerialPort port(rig.server.DevicePath());
  std::string reason;
  ASSERT_TRUE(port.Open(reason)) << reason;
  SendCommand(port, 0, 23860929, 500, 1383934);
  // The program is idle: only its event loop looks at the port.
  const auto end = Clock::now() + std::chrono::seconds(1);
  int passes = 0;
  while (port.IsOpen() && Clock::now() < end) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ++passes;
  }
  EXPECT_FALSE(port.IsOpen()) << passes << " passes";
  EXPECT_EQ(port.InBufferCount(), 0);
}

// On Hold with the port open only the event loop looks at the port. An
// analyser that keeps sending must cost no more than the input buffer, and
// the bytes kept are the first that came.
TEST(SerialEndToEnd, AnalyserThatKeepsSendingFillsOnlyTheInputBuffer) {
  KX_SKIP_WITHOUT_PTY();
  PtyRig rig;
  rig.server.SetFaults({.chatter = true});
  rig.Start();
  QtSerialPort port(rig.server.DevicePath());
  std::string reason;
  ASSERT_TRUE(port.Open(reason)) << reason;
  // 0.6 s at the line rate is about 6900 bytes.
  const auto end = Clock::now() + std::chrono::milliseconds(600);
  while (Clock::now() < end)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  rig.server.SetFaults({});
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(port.InBufferCount(), static_cast<int>(kSerialInputBuffer));
  EXPECT_TRUE(port.Input() ==
              std::string(kSerialInputBuffer, sim::kChatterByte));
}

TEST(SerialEndToEnd, OpenFailureGivesTheSystemsReason) {
  test::EnsureQtApp();
  QtSerialPort missing("/dev/korvex-no-such-port");
  std::string reason;
  EXPECT_FALSE(missing.Open(reason));
  EXPECT_NE(reason.find("No such file"), std::string::npos) << reason;
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_EQ(missing.InBufferCount(), 0);

  QtSerialPort numbered;
  numbered.SetCommPort(3);
  EXPECT_EQ(numbered.DeviceName(), "/dev/ttyUSB2");
  QtSerialPort fixed("/dev/ttyACM0");
  fixed.SetCommPort(3);
  EXPECT_EQ(fixed.DeviceName(), "/dev/ttyACM0");
  QtSerialPort none;
  none.SetCommPort(0);
  EXPECT_FALSE(none.Open(reason));
}

// Device names are bytes: one that is no UTF-8 (here a link to the pty)
// opens, and a name the system refuses is reported for its own reason.
TEST(SerialEndToEnd, ANameThatIsNoUtf8OpensAndATooLongOneSaysSo) {
  KX_SKIP_WITHOUT_PTY();
  PtyRig rig;
  rig.Start();
  test::TempDir dir;
  const std::string link = (dir.path() / "tty\xff\xfe").string();
  ASSERT_EQ(::symlink(rig.server.DevicePath().c_str(), link.c_str()), 0);
  QtSerialPort port(link);
  std::string reason;
  EXPECT_TRUE(port.Open(reason)) << reason;
  port.Close();

  QtSerialPort tooLong("/dev/" + std::string(300, 'k'));
  EXPECT_FALSE(tooLong.Open(reason));
  EXPECT_EQ(reason, "File name too long");
  QtSerialPort gone((dir.path() / "gone\xff").string());
  EXPECT_FALSE(gone.Open(reason));
  EXPECT_EQ(reason, "No such file or directory");
}

}  // namespace
}  // namespace kx
