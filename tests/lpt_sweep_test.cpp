// SPDX-License-Identifier: GPL-3.0-or-later
// A parallel-port sweep seen from the analyser: which words are latched,
// where the pauses fall, which converter reads land at which index.
#include "link/lpt_sweep.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fakes.h"
#include "link/analyser_link.h"
#include "link/lpt_bus.h"

namespace kx::test {
namespace {

// The analyser end of the bus and the clock in one timeline. Loads are
// decoded from the data register (bit on the rising word clock, latched on
// the update strobe); each converter read serves phase 100 + n and
// magnitude 200 + n for the nth read of the sweep, most significant bit
// first, so a reading shows which read it came from.
class Wire : public PortIo, public Clock {
 public:
  std::vector<std::string> events;

  void Out(uint16_t address, uint8_t v) override {
    if (address != 888) return;
    if ((v & kDdsClock) && !(prev_ & kDdsClock)) {
      if (v & kDdsData) word_ |= uint64_t{1} << bits_;
      ++bits_;
    }
    if ((v & kDdsUpdate) && !(prev_ & kDdsUpdate)) {
      const bool frequency = bits_ == 40 && (word_ >> 32) == 1;
      events.push_back(frequency ? "L" + std::to_string(word_ & 0xFFFFFFFF)
                                 : "bad load");
      word_ = 0;
      bits_ = 0;
    }
    prev_ = v;
  }
  uint8_t In(uint16_t address) override {
    if (address != 889) return 0;
    const int n = reads_ / 20, r = reads_ % 20, bit = 9 - r / 2;
    ++reads_;
    if (r == 19) events.push_back("A");
    const int value = r % 2 == 0 ? 100 + n : 200 + n;
    const uint8_t line = r % 2 == 0 ? 0x10 : 0x20;
    return ((value >> bit) & 1) ? line : 0;
  }
  void SleepMs(int ms) override { events.push_back("S" + std::to_string(ms)); }
  uint32_t TickCountMs() override { return 0; }
  double Seconds() override { return 0; }

 private:
  uint8_t prev_ = 0;
  uint64_t word_ = 0;
  int bits_ = 0;
  int reads_ = 0;
};

constexpr float kOld = -7;  // a reading from the previous sweep

Settings SweepSettings(int32_t champ, int16_t step) {
  Settings s = WorkingSettings();
  s.Port_type = 1;
  s.Champ = champ;
  s.Step = step;
  s.START_PAUSE = 7;
  s.STEP_PAUSE = 3;
  return s;
}

// The parallel link on the analyser end above, its buffers holding the
// readings of a sweep before; `->` reaches the buffers.
struct SweepRig {
  Wire wire;
  Settings s;
  SweepLimits limits;
  std::shared_ptr<AnalyserLink> link;

  SweepRig(int32_t champ, int16_t step, float start, double freqStep)
      : s(SweepSettings(champ, step)),
        link(MakeLink(s, LinkPorts{&wire, nullptr, &wire})) {
    limits.SweepStart = start;
    limits.FreqStep = freqStep;
    LinkBuffers& b = link->Buffers();
    b.Adc_mag.assign(champ + 1, kOld);
    b.Adc_ph.assign(champ + 1, kOld);
    b.DdsWord.assign(champ + 1, -1.0);
  }
  // One whole sweep of the limits under the settings, as they stand.
  SweepOutcome Sweep(bool hold = false) {
    return link->RunSweep(PlanOf(limits, s, 0, Mode::Reflection), hold);
  }
  LinkBuffers* operator->() { return &link->Buffers(); }
  std::string Load(double f) const {
    return "L" + std::to_string(TuningWord(s, f));
  }
  double Quotient(double f) const { return TuningQuotient(s, f); }
};

TEST(LptSweep, StepThreeVisitsEveryThirdPoint) {
  SweepRig r(10, 3, 10000000, 50000);
  r.Sweep();

  const std::vector<std::string> want = {
      r.Load(10000000), "S7",  // pre-load
      r.Load(10000000), "S3", "A", r.Load(10150000), "S3", "A",
      r.Load(10300000), "S3", "A", r.Load(10450000), "S3", "A"};
  EXPECT_EQ(r.wire.events, want);

  const int visited[] = {0, 3, 6, 9};
  for (int n = 0; n < 4; ++n) {
    const int i = visited[n];
    EXPECT_EQ(r->Adc_ph[i], 100 + n) << i;
    EXPECT_EQ(r->Adc_mag[i], 200 + n) << i;
    EXPECT_DOUBLE_EQ(r->DdsWord[i], r.Quotient(10000000 + i * 50000.0));
  }
  for (int i : {1, 2, 4, 5, 7, 8, 10}) {
    EXPECT_EQ(r->Adc_ph[i], kOld) << i;
    EXPECT_EQ(r->Adc_mag[i], kOld) << i;
  }
  // Element 1 keeps the start quotient; unvisited elements are untouched.
  EXPECT_DOUBLE_EQ(r->DdsWord[1], r.Quotient(10000000));
  EXPECT_NE(r->DdsWord[1], 238609294.0) << "kept unrounded";
  for (int i : {2, 4, 10}) EXPECT_EQ(r->DdsWord[i], -1.0) << i;
}

TEST(LptSweep, StepOneMeasuresEveryPoint) {
  SweepRig r(100, 1, 1000000, 290000);
  r.Sweep();
  int loads = 0, reads = 0;
  for (const std::string& e : r.wire.events) {
    loads += e[0] == 'L';
    reads += e == "A";
  }
  EXPECT_EQ(loads, 102) << "101 points plus the pre-load";
  EXPECT_EQ(reads, 101);
  EXPECT_EQ(r.wire.events[r.wire.events.size() - 3], r.Load(30000000));
  for (int i = 0; i <= 100; ++i) {
    EXPECT_EQ(r->Adc_ph[i], 100 + i) << i;
    EXPECT_EQ(r->Adc_mag[i], 200 + i) << i;
  }
  EXPECT_DOUBLE_EQ(r->DdsWord[1], r.Quotient(1290000))
      << "point 1 overwrites the start quotient";
}

TEST(LptSweep, PointsOutOfRangeAreSkippedWithoutPause) {
  // 180 MHz clock: words reach 2^31 at 90 MHz.
  SweepRig up(5, 1, 60000000, 10000000);
  SweepRig down(3, 1, 100000000, -10000000);
  up.Sweep();
  down.Sweep();

  // Upper points: the lower ones are measured, the rest skipped silently.
  EXPECT_EQ(up.wire.events,
            (std::vector<std::string>{up.Load(60e6), "S7", up.Load(60e6), "S3",
                                      "A", up.Load(70e6), "S3", "A",
                                      up.Load(80e6), "S3", "A"}));
  for (int i = 3; i <= 5; ++i) {
    EXPECT_EQ(up->Adc_ph[i], kOld) << i;
    EXPECT_EQ(up->Adc_mag[i], kOld) << i;
    EXPECT_DOUBLE_EQ(up->DdsWord[i], up.Quotient(60e6 + i * 1e7))
        << "the quotient is still recorded";
  }

  // A start beyond range: no pre-load, but the start pause is kept. 90 MHz
  // gives exactly 2^31, which is out of range too.
  EXPECT_EQ(down.wire.events,
            (std::vector<std::string>{"S7", down.Load(80e6), "S3", "A",
                                      down.Load(70e6), "S3", "A"}));
  EXPECT_EQ(down->Adc_ph[2], 100);
  EXPECT_EQ(down->Adc_ph[3], 101);
  EXPECT_EQ(down->Adc_ph[0], kOld);
  EXPECT_EQ(down->Adc_mag[1], kOld);
}

TEST(LptSweep, HoldStepsAndPausesButReadsNothing) {
  SweepRig r(4, 2, 10000000, 50000);
  EXPECT_EQ(r.Sweep(true).result, SweepResult::Nothing);
  EXPECT_EQ(r.wire.events, (std::vector<std::string>{
                               r.Load(10e6), "S7", r.Load(10e6), "S3",
                               r.Load(10.1e6), "S3", r.Load(10.2e6), "S3"}));
  for (int i = 0; i <= 4; ++i) {
    EXPECT_EQ(r->Adc_ph[i], kOld) << i;
    EXPECT_EQ(r->Adc_mag[i], kOld) << i;
  }
}

TEST(LptSweep, UndefinedWordsLoadNothing) {
  SweepRig r(3, 1, 10000000, 50000);
  r.s.DDS_CLOCK = 0;
  r.Sweep();
  EXPECT_EQ(r.wire.events, (std::vector<std::string>{"S7"}));
  for (float v : r->Adc_mag) EXPECT_EQ(v, kOld);
}

TEST(LptSweep, BadRecordNeverIndexesOutsideTheArrays) {
  // A step below 1 cannot make a sweep: nothing happens at all.
  for (int16_t step : {int16_t{0}, int16_t{-3}}) {
    SweepRig r(10, step, 10000000, 50000);
    r.Sweep();
    EXPECT_TRUE(r.wire.events.empty()) << step;
  }
  // Buffers of another count than the plan's (the count was changed in the
  // window) grow to it, keeping what they held: every point is measured.
  SweepRig r(10, 3, 10000000, 50000);
  r->Adc_mag.assign(4, kOld);
  r->Adc_ph.assign(2, kOld);
  r->DdsWord.assign(1, -1.0);
  r.Sweep();
  EXPECT_EQ(r->Adc_mag, (std::vector<float>{200, kOld, kOld, 201, 0, 0, 202, 0,
                                            0, 203, 0}));
  EXPECT_EQ(r->Adc_ph,
            (std::vector<float>{100, kOld, 0, 101, 0, 0, 102, 0, 0, 103, 0}));
  EXPECT_DOUBLE_EQ(r->DdsWord[0], r.Quotient(10000000));
}

}  // namespace
}  // namespace kx::test
