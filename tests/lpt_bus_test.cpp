// SPDX-License-Identifier: GPL-3.0-or-later
// The parallel-port bus as the analyser sees it: register accesses in order,
// bit by bit.
#include "link/lpt_bus.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "fakes.h"
#include "link/analyser_link.h"

namespace kx::test {
namespace {

using Access = RecordingPort::Access;

Settings Parallel() {
  Settings s = WorkingSettings();
  s.Port_type = 1;
  return s;
}

// The bus on a recording port at LPT_Address 888, and buffers of 11
// readings from before.
struct BusRig {
  RecordingPort lpt;
  LptBus bus{&lpt, 888};
  LinkBuffers buffers;
  BusRig() {
    buffers.Adc_mag.assign(11, -1.0f);
    buffers.Adc_ph.assign(11, -1.0f);
  }
  std::vector<uint8_t> Data() const { return lpt.WritesTo(888); }
};

// The synthesiser's view of the data register: the data bit taken at every
// rising edge of the word clock, up to the first update strobe.
std::vector<int> ClockedBits(const std::vector<uint8_t>& writes) {
  std::vector<int> bits;
  uint8_t prev = 0;
  for (uint8_t v : writes) {
    if ((v & kDdsUpdate) && !(prev & kDdsUpdate)) break;
    if ((v & kDdsClock) && !(prev & kDdsClock)) bits.push_back(v & kDdsData);
    prev = v;
  }
  return bits;
}

// ---- Tuning word -----------------------------------------------------------

TEST(LptTuningWord, RoundsToNearestWithTiesToEven) {
  Settings s = Parallel();
  EXPECT_NEAR(TuningQuotient(s, 10000000), 238609294.22, 0.01);
  EXPECT_EQ(TuningWord(s, 10000000), 238609294);
  EXPECT_EQ(TuningWord(s, 50000), 1193046);

  // With a clock of 2^32 Hz the quotient is the frequency itself, so exact
  // halves can be written down.
  s.DDS_CLOCK = 4294967296.0f;
  struct Case {
    double f;
    int64_t word;
  };
  for (const Case& c : {Case{2.5, 2}, Case{3.5, 4}, Case{2.4999, 2},
                        Case{2.5001, 3}, Case{-2.5, -2}, Case{-3.5, -4}})
    EXPECT_EQ(TuningWord(s, c.f), c.word) << c.f;

  // The multiplier divides the word.
  s = Parallel();
  s.DDS_PLL = 16;
  EXPECT_EQ(TuningWord(s, 160000000), 238609294);
}

TEST(LptTuningWord, UndefinedOrHugeQuotientsCountAsOutOfRange) {
  struct Case {
    int16_t pll;
    float clock;
    double f;
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case& c :
       {Case{0, 180000000, 10000000}, Case{1, 0, 10000000}, Case{0, 0, 0},
        Case{1, 180000000, 1e30}, Case{1, 180000000, -1e30},
        Case{1, 180000000, inf}, Case{1, 180000000, std::nan("")},
        Case{-1, 180000000, -1e300}}) {
    Settings s = Parallel();
    s.DDS_PLL = c.pll;
    s.DDS_CLOCK = c.clock;
    const int64_t w = TuningWord(s, c.f);
    EXPECT_EQ(w, kWordLimit) << c.pll << " " << c.clock << " " << c.f;
    EXPECT_FALSE(WordFits(w));
  }
  // The last word that may reach the hardware, and the first that may not.
  Settings s = Parallel();
  s.DDS_CLOCK = 4294967296.0f;
  EXPECT_TRUE(WordFits(TuningWord(s, 2147483647)));
  EXPECT_FALSE(WordFits(TuningWord(s, 2147483648.0)));
}

// ---- Synthesiser patterns --------------------------------------------------

TEST(LptBus, BitAndLatchPatterns) {
  struct Case {
    void (*op)(LptBus&);
    std::vector<uint8_t> writes;
  };
  for (const Case& c :
       {Case{DdsBitZero, {24, 26}}, Case{DdsBitOne, {24, 25, 27}},
        Case{DdsLatch, {24, 28, 24}}}) {
    BusRig r;
    c.op(r.bus);
    EXPECT_EQ(r.Data(), c.writes);
    EXPECT_EQ(r.lpt.log.size(), c.writes.size()) << "data register only";
  }
}

TEST(LptBus, LoadOfZeroIsTheFullFortyBitPattern) {
  BusRig r;
  DdsLoad(r.bus, 0);
  std::vector<uint8_t> want;
  for (int k = 0; k < 32; ++k) want.insert(want.end(), {24, 26});
  want.insert(want.end(), {24, 25, 27});
  for (int k = 0; k < 7; ++k) want.insert(want.end(), {24, 26});
  want.insert(want.end(), {24, 28, 24});
  EXPECT_EQ(r.Data(), want);
  EXPECT_EQ(r.lpt.log.size(), want.size());
}

TEST(LptBus, LoadSendsTheWordLeastSignificantBitFirstThenTheControlByte) {
  for (int64_t word : {int64_t{1}, int64_t{238609294}, int64_t{0x40000000},
                       int64_t{0x7FFFFFFF}}) {
    BusRig r;
    DdsLoad(r.bus, word);
    std::vector<int> want;
    for (int k = 0; k < 32; ++k) want.push_back((word >> k) & 1);
    want.push_back(1);  // bit 32: the control byte 0x01
    for (int k = 33; k < 40; ++k) want.push_back(0);
    EXPECT_EQ(ClockedBits(r.Data()), want) << word;
    // Two writes per 0 bit, three per 1 bit, three for the strobe.
    const int ones = std::popcount(static_cast<uint32_t>(word)) + 1;
    EXPECT_EQ(r.Data().size(), static_cast<size_t>(80 + ones + 3)) << word;
    EXPECT_EQ(r.Data().back(), kBusRest);
  }
}

TEST(LptBus, IdleLoadOnlyOnTheParallelPort) {
  BusRig r;
  DdsIdle(r.bus);
  std::vector<int> want(40, 0);
  want[37] = 1;
  EXPECT_EQ(ClockedBits(r.Data()), want);
  const std::vector<uint8_t> d = r.Data();
  EXPECT_EQ(std::vector<uint8_t>(d.end() - 3, d.end()),
            (std::vector<uint8_t>{24, 28, 24}));

  for (int16_t port : {0, 2, 3}) {
    BusRig other;
    VirtualClock clock;
    Settings s = Parallel();
    s.Port_type = port;
    MakeLink(s, LinkPorts{&other.lpt, nullptr, &clock})->Park();
    EXPECT_TRUE(other.lpt.log.empty()) << port;
  }
}

// ---- Converter read --------------------------------------------------------

// A status line per read: the nth status read of the transfer.
struct StatusCase {
  const char* name;
  std::function<uint8_t(int)> status;
  float phase, magnitude;
};

TEST(LptBus, ConverterReadTakesEachReadingFromItsOwnStatusRead) {
  // Reads alternate: phase bit of sample k, then magnitude bit of sample k.
  auto serve = [](int ph, int mag) {
    return [ph, mag](int n) -> uint8_t {
      const int bit = 9 - n / 2;
      if (n % 2 == 0) return ((ph >> bit) & 1) ? 0x10 : 0;
      return ((mag >> bit) & 1) ? 0x20 : 0;
    };
  };
  const std::vector<StatusCase> cases = {
      {"phase line high, magnitude low", [](int) { return uint8_t{0x10}; },
       1023, 0},
      {"magnitude line high", [](int) { return uint8_t{0x20}; }, 0, 1023},
      {"other status bits ignored", [](int) { return uint8_t{0xCF}; }, 0, 0},
      // A line that changes between the two reads of one sample counts only
      // for the converter that read it.
      {"lines swap between the reads",
       [](int n) { return static_cast<uint8_t>(n % 2 == 0 ? 0x20 : 0x10); }, 0,
       0},
      {"lines swap the other way",
       [](int n) { return static_cast<uint8_t>(n % 2 == 0 ? 0x10 : 0x20); },
       1023, 1023},
      {"most significant bit first", serve(564, 513), 564, 513},
      {"single low bits", serve(1, 2), 1, 2},
  };
  for (const StatusCase& c : cases) {
    BusRig r;
    int reads = 0;
    r.lpt.reader = [&](uint16_t) { return c.status(reads++); };
    AdcRead(r.bus, r.buffers, 7);
    EXPECT_EQ(r.buffers.Adc_ph[7], c.phase) << c.name;
    EXPECT_EQ(r.buffers.Adc_mag[7], c.magnitude) << c.name;
    EXPECT_EQ(r.buffers.Adc_ph[6], -1.0f) << c.name;
    EXPECT_EQ(r.buffers.Adc_mag[8], -1.0f) << c.name;
  }
}

TEST(LptBus, ConverterReadAccessPattern) {
  BusRig r;
  AdcRead(r.bus, r.buffers, 1);
  std::vector<Access> want = {{true, 888, 24}};
  for (int k = 0; k < 10; ++k) {
    want.push_back({true, 888, 0});
    want.push_back({false, 889, 0});
    want.push_back({false, 889, 0});
    want.push_back({true, 888, 8});
    want.push_back({true, 888, 0});
  }
  want.push_back({true, 888, 24});
  EXPECT_EQ(r.lpt.log, want);
  EXPECT_EQ(r.buffers.Adc_ph[1], 0.0f) << "readings start from 0";
  EXPECT_EQ(r.buffers.Adc_mag[1], 0.0f);
}

TEST(LptBus, ConverterReadAtAnIndexOutsideTheArraysWritesNothing) {
  for (int16_t i : {int16_t{-1}, int16_t{11}, int16_t{32767}}) {
    BusRig r;
    r.lpt.reader = [](uint16_t) { return uint8_t{0x30}; };
    AdcRead(r.bus, r.buffers, i);
    EXPECT_EQ(r.lpt.log.size(), 52u) << "the transfer still runs";
    for (float v : r.buffers.Adc_ph) EXPECT_EQ(v, -1.0f) << i;
    for (float v : r.buffers.Adc_mag) EXPECT_EQ(v, -1.0f) << i;
  }
}

// ---- Path line and register addresses -------------------------------------

TEST(LptBus, PathLineFollowsTransmissionPath) {
  struct Case {
    int16_t path;
    uint8_t control;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{2, 0}, Case{-1, 0}}) {
    BusRig r;
    LptSetPath(r.bus, c.path);
    EXPECT_EQ(r.lpt.log,
              (std::vector<Access>{{true, 888, 0}, {true, 890, c.control}}))
        << c.path;
  }
}

TEST(LptBus, RegistersSitAtTheBaseAndTheNextTwoAddresses) {
  struct Case {
    int16_t base;
    uint16_t data, status, control;
  };
  // The base is a signed 16-bit setting; its bit pattern is the address,
  // and the offsets wrap at 2^16.
  for (const Case& c :
       {Case{888, 888, 889, 890}, Case{0x278, 0x278, 0x279, 0x27A},
        Case{-1, 0xFFFF, 0x0000, 0x0001}, Case{-2, 0xFFFE, 0xFFFF, 0x0000},
        Case{32767, 0x7FFF, 0x8000, 0x8001}}) {
    BusRig r;
    r.bus.base = c.base;
    DdsBitZero(r.bus);
    AdcRead(r.bus, r.buffers, 0);
    LptControl(r.bus, 1);
    for (const Access& a : r.lpt.log) {
      if (a.write && a.address != c.control) {
        EXPECT_EQ(a.address, c.data);
      }
      if (!a.write) {
        EXPECT_EQ(a.address, c.status);
      }
    }
    EXPECT_EQ(r.lpt.log.back(), (Access{true, c.control, 1})) << c.base;
  }
}

}  // namespace
}  // namespace kx::test
