// SPDX-License-Identifier: GPL-3.0-or-later
// The parallel-port side of the virtual analyser, driven with the bit
// patterns of the port protocol: what it latches and what it reads back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "fakes.h"
#include "sim/virtual_bus.h"

namespace kx::sim {
namespace {

constexpr uint16_t kBase = 888, kStatus = 889, kControl = 890;

// The port protocol, written out as the program's bus layer sends it, with
// knobs for the mistakes the analyser must expose.
struct Wire {
  PortIo& io;
  bool msbFirst = false;       // bit order reversed
  bool dataAfterEdge = false;  // data set after the clock has risen
  int bits = 40;               // bits sent before the strobe

  void Zero() { Bit(false); }
  void One() { Bit(true); }
  void Bit(bool one) {
    io.Out(kBase, 24);
    if (dataAfterEdge) {
      io.Out(kBase, 26);
      io.Out(kBase, one ? 27 : 26);
    } else if (one) {
      io.Out(kBase, 25);
      io.Out(kBase, 27);
    } else {
      io.Out(kBase, 26);
    }
  }
  void Latch() {
    io.Out(kBase, 24);
    io.Out(kBase, 28);
    io.Out(kBase, 24);
  }
  void Load40(uint64_t value) {
    for (int k = 0; k < bits; ++k) {
      const int b = msbFirst ? 39 - k : k;
      Bit((value >> b) & 1);
    }
    Latch();
  }
  void Load(uint32_t word) { Load40(word | (uint64_t{0x01} << 32)); }
  void Idle() { Load40(uint64_t{0x20} << 32); }
  void Clear() { Load40(0); }
  void Path(bool transmission) {
    io.Out(kBase, 0);
    io.Out(kControl, transmission ? 0 : 1);
  }
  // Both converters, most significant bit first; `late` samples after the
  // clock has risen instead of before.
  Reading Read(bool late = false) {
    Reading r;
    io.Out(kBase, 24);
    for (int k = 1; k <= 10; ++k) {
      io.Out(kBase, 0);
      if (late) io.Out(kBase, 8);
      if (io.In(kStatus) & 0x10) r.ph |= uint16_t(1u << (10 - k));
      if (io.In(kStatus) & 0x20) r.mag |= uint16_t(1u << (10 - k));
      io.Out(kBase, 8);
      io.Out(kBase, 0);
    }
    io.Out(kBase, 24);
    return r;
  }
};

SimConfig Quiet(ReflectionLoad load) {
  SimConfig c;
  c.load = load;
  c.noise = 0;
  return c;
}

struct BusRig {
  Settings s = test::WorkingSettings();
  VirtualBus bus{s, Quiet(ReflectionLoad::OpenCable)};
  Wire wire{bus};
};

TEST(SimBus, LatchesTheWordShiftedInLeastSignificantBitFirst) {
  BusRig r;
  int bitsSeen = -1;
  r.bus.onLatch = [&](uint32_t, uint8_t, int bits) { bitsSeen = bits; };
  r.wire.Load(238609294);
  EXPECT_EQ(r.bus.Word(), 238609294u);
  EXPECT_EQ(r.bus.ControlByte(), 0x01);
  EXPECT_EQ(bitsSeen, 40);
  EXPECT_TRUE(r.bus.OutputOn());
  EXPECT_NEAR(r.bus.Frequency(), 10e6, 0.05);
  // The word stays until the next strobe, whatever the data line does.
  r.wire.Zero();
  r.wire.One();
  EXPECT_EQ(r.bus.Word(), 238609294u);
  r.wire.Load(0x7FFFFFFF);
  EXPECT_EQ(r.bus.Word(), 0x7FFFFFFFu);
}

TEST(SimBus, ProtocolMistakesShowAsAWrongFrequency) {
  struct Case {
    const char* what;
    std::function<void(Wire&)> spoil;
  } cases[] = {
      {"bit order reversed", [](Wire& w) { w.msbFirst = true; }},
      {"data set after the rising edge",
       [](Wire& w) { w.dataAfterEdge = true; }},
      {"one bit short", [](Wire& w) { w.bits = 39; }},
      {"one bit too many", [](Wire& w) { w.bits = 41; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BusRig r;
    c.spoil(r.wire);
    r.wire.Load(238609294);
    EXPECT_NE(r.bus.Word(), 238609294u);
    EXPECT_GT(std::abs(r.bus.Frequency() - 10e6), 1e6);
  }
}

TEST(SimBus, IdleAndClearLoadsSwitchTheOutputOff) {
  BusRig r;
  EXPECT_FALSE(r.bus.OutputOn());  // nothing loaded yet
  r.wire.Load(238609294);
  r.wire.Idle();
  EXPECT_EQ(r.bus.ControlByte(), 0x20);
  EXPECT_FALSE(r.bus.OutputOn());
  EXPECT_EQ(r.bus.Frequency(), 0);
  EXPECT_EQ(r.wire.Read(), r.bus.analyser().MeasureOff());
  r.wire.Load(238609294);
  EXPECT_TRUE(r.bus.OutputOn());
  r.wire.Clear();
  EXPECT_FALSE(r.bus.OutputOn());
}

TEST(SimBus, ConvertersReadTheLoadAtTheLatchedFrequencyAndPath) {
  BusRig r;
  for (bool transmission : {false, true}) {
    const Path path = transmission ? Path::Transmission : Path::Reflection;
    r.wire.Path(transmission);
    EXPECT_EQ(r.bus.path(), path);
    for (double f : {2e6, 7.3e6, 21e6}) {
      const uint32_t word =
          static_cast<uint32_t>(std::nearbyint(f * 4294967296.0 / 180e6));
      r.wire.Load(word);
      const Reading want =
          r.bus.analyser().Expected(r.bus.analyser().FrequencyOf(word), path);
      EXPECT_EQ(r.wire.Read(), want) << f;
    }
  }
  // The open cable's readings change along the sweep, so a reading taken at
  // another frequency would not match.
  const Reading a = r.bus.analyser().Expected(2e6, Path::Reflection);
  const Reading b = r.bus.analyser().Expected(7.3e6, Path::Reflection);
  EXPECT_NE(a.ph, b.ph);
}

TEST(SimBus, ConverterBitsComeMostSignificantFirstBeforeTheClock) {
  BusRig r;
  r.wire.Path(false);
  r.wire.Load(238609294);
  const long before = r.bus.Conversions();
  const Reading right = r.wire.Read();
  ASSERT_NE(right.ph & 0x3FF, 0);
  // Sampling after the rising edge loses the first bit and shifts the rest.
  const Reading late = r.wire.Read(true);
  EXPECT_EQ(late.ph, (right.ph << 1) & 0x3FF);
  EXPECT_EQ(late.mag, (right.mag << 1) & 0x3FF);
  // Deselected converters leave both lines floating high.
  r.bus.Out(kBase, 24);
  EXPECT_EQ(r.bus.In(kStatus) & 0x30, 0x30);
  EXPECT_EQ(r.bus.Conversions() - before, 2);
}

}  // namespace
}  // namespace kx::sim
