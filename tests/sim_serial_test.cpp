// SPDX-License-Identifier: GPL-3.0-or-later
// The serial side of the virtual analyser: the command lines, the replies,
// their timing on the wire and the fault switches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/numbers.h"
#include "fakes.h"
#include "sim/virtual_serial.h"

namespace kx::sim {
namespace {

SimConfig Quiet(ReflectionLoad load = ReflectionLoad::OpenCable,
                ThroughLoad through = ThroughLoad::Cable) {
  SimConfig c;
  c.load = load;
  c.through = through;
  c.noise = 0;
  return c;
}

std::string Line(double v) { return CommandText(v) + "\r"; }

std::string Command(double path, double start, double points, double step) {
  return Line(path) + Line(start) + Line(points) + Line(step);
}

Reading Group(const std::string& reply, int k) {  // k counted from 0
  auto b = [&](int i) { return static_cast<uint8_t>(reply[4 * k + i]); };
  return {static_cast<uint16_t>(b(0) + 256 * b(1)),
          static_cast<uint16_t>(b(2) + 256 * b(3))};
}

struct SerialRig {
  Settings s = test::WorkingSettings();
  test::VirtualClock clock;
  VirtualSerial port{s, Quiet(), clock};
  SerialRig() {
    std::string reason;
    EXPECT_TRUE(port.Open(reason));
  }
  // Sends the lines one Output each, 1 ms apart, as the program does.
  void Send(const std::string& text) {
    size_t b = 0;
    for (size_t e = text.find('\r'); e != std::string::npos;
         b = e + 1, e = text.find('\r', b)) {
      port.Output(text.substr(b, e - b + 1));
      clock.SleepMs(1);
    }
  }
  std::string WaitAll() {
    for (int k = 0; k < 1000 && port.InFlight() > 0; ++k) clock.SleepMs(10);
    return port.Input();
  }
};

// The firmware steps its word once before each reading: the k-th group
// (from 1) is read at start + k x step, where the program files it. It used
// to read its first group at the start word itself, which no analyser built
// to the serial contract does.
TEST(SimSerial, SweepStepsOnceBeforeEachReading) {
  SerialRig r;
  // 200 points above 10 MHz in steps of 50 kHz, reflection path.
  r.Send(" 0\r 238609294\r 200\r 1193046\r");
  const std::string reply = r.WaitAll();
  ASSERT_EQ(reply.size(), 800u);
  VirtualAnalyser& a = r.port.firmware().analyser();
  for (int k : {0, 1, 57, 199}) {
    const uint32_t word = 238609294u + 1193046u * static_cast<uint32_t>(k + 1);
    EXPECT_EQ(Group(reply, k),
              a.Expected(a.FrequencyOf(word), Path::Reflection))
        << k;
    EXPECT_LE(static_cast<uint8_t>(reply[4 * k + 1]), 3);
    EXPECT_LE(static_cast<uint8_t>(reply[4 * k + 3]), 3);
  }
  EXPECT_EQ(r.port.firmware().path(), Path::Reflection);
  EXPECT_TRUE(r.port.firmware().OutputOn());
  EXPECT_EQ(r.port.firmware().Word(), 238609294u + 200u * 1193046u);

  // One point with a step: it too is read a step above the start word.
  r.Send(Command(0, 238609294, 1, 1193046));
  EXPECT_EQ(Group(r.WaitAll(), 0),
            a.Expected(a.FrequencyOf(238609294u + 1193046u), Path::Reflection));

  // Line 1 = 1 selects the transmission path.
  r.Send(Command(1, 238609294, 1, 0));
  EXPECT_EQ(Group(r.WaitAll(), 0),
            a.Expected(a.FrequencyOf(238609294), Path::Transmission));
}

TEST(SimSerial, ReplyArrivesAtTheLineRate) {
  SerialRig r;
  r.Send(" 0\r 238609294\r 200\r");
  EXPECT_EQ(r.port.InBufferCount(), 0);  // three lines: no command yet
  r.port.Output(" 1193046\r");
  const double sent = r.clock.Seconds();
  // The last line (9 bytes) still travels to the analyser, then 800 bytes
  // come back at 11520 bytes per second.
  const double first = sent + 10 * kByteSeconds;
  r.clock.now = first - 1e-6;
  EXPECT_EQ(r.port.InBufferCount(), 0);
  r.clock.now = first + 1e-6;
  EXPECT_EQ(r.port.InBufferCount(), 1);
  r.clock.now = sent + (9 + 400) * kByteSeconds + 1e-6;
  EXPECT_EQ(r.port.InBufferCount(), 400);
  r.clock.now = sent + (9 + 800) * kByteSeconds - 1e-6;
  EXPECT_EQ(r.port.InBufferCount(), 799);
  r.clock.now += 2e-6;
  EXPECT_EQ(r.port.InBufferCount(), 800);
  EXPECT_EQ(r.port.Input().size(), 800u);
  EXPECT_EQ(r.port.InBufferCount(), 0);
  // The 500-point sweep of the program takes its 174 ms on the wire.
  r.Send(Command(0, 1000000, 500, 10000));
  r.clock.SleepMs(170);
  EXPECT_LT(r.port.InBufferCount(), 2000);
  r.clock.SleepMs(10);
  EXPECT_EQ(r.port.InBufferCount(), 2000);
}

TEST(SimSerial, OnePointIdleAndResumeCommands) {
  SerialRig r;
  VirtualAnalyser& a = r.port.firmware().analyser();
  // The generator: one point at 10 MHz on the transmission path.
  r.Send(Command(1, 238609294, 1, 0));
  std::string reply = r.WaitAll();
  ASSERT_EQ(reply.size(), 4u);
  EXPECT_EQ(Group(reply, 0),
            a.Expected(a.FrequencyOf(238609294), Path::Transmission));
  EXPECT_TRUE(r.port.firmware().OutputOn());

  // The idle command sends the start in GHz: " .01" is no tuning word.
  r.Send(Command(1, 10000000 * 1e-9, 1, 0));
  reply = r.WaitAll();
  ASSERT_EQ(reply.size(), 4u);
  EXPECT_EQ(Group(reply, 0), a.MeasureOff());
  EXPECT_FALSE(r.port.firmware().OutputOn());

  // The resume burst is three commands of no points: nothing comes back and
  // the parser stays in step for the next command.
  const long before = r.port.firmware().Commands();
  for (double v : {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}) r.Send(Line(v));
  r.clock.SleepMs(200);
  EXPECT_EQ(r.port.InBufferCount(), 0);
  EXPECT_EQ(r.port.firmware().Commands(), before + 3);
  r.Send(Command(0, 238609294, 3, 0));
  EXPECT_EQ(r.WaitAll().size(), 12u);
}

TEST(SimSerial, FaultSwitches) {
  struct Case {
    const char* what;
    void (*set)(SerialFaults&);
    size_t size;  // of the reply to a 3-point command
  } cases[] = {
      {"silent", [](SerialFaults& f) { f.silent = true; }, 0},
      {"stray bytes first", [](SerialFaults& f) { f.stray = true; }, 15},
      {"short reply", [](SerialFaults& f) { f.shortReply = true; }, 11},
      {"long reply", [](SerialFaults& f) { f.longReply = true; }, 13},
      {"high byte", [](SerialFaults& f) { f.highByte = true; }, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SerialRig r;
    r.Send(Command(0, 238609294, 3, 0));
    const std::string clean = r.WaitAll();
    c.set(r.port.faults());
    r.Send(Command(0, 238609294, 3, 0));
    const std::string got = r.WaitAll();
    ASSERT_EQ(got.size(), c.size);
    if (c.size == 15) {
      EXPECT_EQ(got.substr(0, 3), std::string(kStrayBytes));
      EXPECT_EQ(got.substr(3), clean);
    }
    if (c.size == 11 || c.size == 13) {
      EXPECT_EQ(got.substr(0, 11), clean.substr(0, 11));
    }
    if (c.size == 12) {
      EXPECT_EQ(static_cast<uint8_t>(got[1]), 4);
      EXPECT_EQ(got.substr(2), clean.substr(2));
    }
  }
}

TEST(SimSerial, VanishedDeviceBehavesUnplugged) {
  SerialRig r;
  r.Send(Command(0, 238609294, 100, 1000));
  r.clock.SleepMs(5);
  EXPECT_GT(r.port.InBufferCount(), 0);
  r.port.faults().vanished = true;  // pulled out mid-reply
  EXPECT_FALSE(r.port.IsOpen());
  EXPECT_EQ(r.port.InBufferCount(), 0);
  r.Send(Command(0, 238609294, 1, 0));
  r.clock.SleepMs(100);
  EXPECT_EQ(r.port.InBufferCount(), 0);
  r.port.Close();
  std::string reason;
  EXPECT_FALSE(r.port.Open(reason));
  EXPECT_EQ(reason, "No such file or directory");
  // Plugged in again.
  r.port.faults().vanished = false;
  EXPECT_TRUE(r.port.Open(reason));
  r.Send(Command(0, 238609294, 1, 0));
  EXPECT_EQ(r.WaitAll().size(), 4u);
}

TEST(SimSerial, ClosingDropsAReplyInFlight) {
  SerialRig r;
  r.Send(Command(0, 238609294, 100, 1000));
  r.clock.SleepMs(5);
  r.port.Close();
  std::string reason;
  ASSERT_TRUE(r.port.Open(reason));
  r.clock.SleepMs(100);
  EXPECT_EQ(r.port.InBufferCount(), 0);
  // A command split anywhere still parses.
  r.port.Output(" 0\r 2386");
  r.port.Output("09294\r 2\r 0\r");
  EXPECT_EQ(r.WaitAll().size(), 8u);
}

// The input holds what a real port's receive buffer holds; what comes while
// it is full is lost, the oldest bytes stay.
TEST(SimSerial, InputHoldsTheBufferAndDropsWhatOverflows) {
  SerialRig r;
  // 2000 points, 8000 bytes, not read while they arrive.
  r.Send(Command(0, 238609294, 2000, 1000));
  r.clock.SleepMs(1000);
  EXPECT_EQ(r.port.InBufferCount(), static_cast<int>(kSerialInputBuffer));
  ASSERT_EQ(r.port.InFlight(), 0u);
  const std::string kept = r.port.Input();
  // The same sweep taken in while it arrives is whole, and begins with them.
  r.Send(Command(0, 238609294, 2000, 1000));
  std::string whole;
  for (int k = 0; k < 100 && whole.size() < 8000; ++k) {
    r.clock.SleepMs(10);
    whole += r.port.Input();
  }
  ASSERT_EQ(whole.size(), 8000u);
  EXPECT_TRUE(kept == whole.substr(0, kSerialInputBuffer));

  // A reply the exchange expects is kept whole however late it is read, and
  // one byte too long stays too long.
  r.port.Expect(8000);
  for (bool tooLong : {false, true}) {
    r.port.faults().longReply = tooLong;
    r.Send(Command(0, 238609294, 2000, 1000));
    r.clock.SleepMs(1000);
    EXPECT_EQ(r.port.Input().size(), tooLong ? 8001u : 8000u);
  }
  r.port.faults().longReply = false;
  r.port.Expect(0);

  // An analyser that keeps sending for an hour while nobody reads.
  r.port.faults().chatter = true;
  EXPECT_EQ(r.port.InBufferCount(), 0);
  r.clock.now += 3600;
  EXPECT_TRUE(r.port.Input() == std::string(kSerialInputBuffer, kChatterByte));
  // Read again, it goes on at the line rate.
  r.clock.SleepMs(100);
  EXPECT_NEAR(r.port.InBufferCount(), 0.1 / kByteSeconds, 1);
  r.port.faults().chatter = false;
  r.port.ClearInput();
  r.clock.SleepMs(100);
  EXPECT_EQ(r.port.InBufferCount(), 0);
}

}  // namespace
}  // namespace kx::sim
