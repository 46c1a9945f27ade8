// SPDX-License-Identifier: GPL-3.0-or-later
#include "gen/level_meter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/form_load.h"
#include "app/mode_select.h"
#include "app/tick.h"
#include "core/numbers.h"
#include "gen/memories.h"
#include "gen_rig.h"
#include "sim/detector.h"
#include "sim/virtual_bus.h"
#include "sim/virtual_serial.h"

namespace kx::test {
namespace {

// The meter's calibration of the examples: 0.1 dB per count, no offset but
// the transmission offset of 10 dB; the output on in Generator mode.
Settings MeterSettings(int16_t port, int16_t vnaType) {
  Settings s = GenSettings(port);
  s.VNA_type = vnaType;
  s.Adc_magres = 0.1f;
  s.RL_a = 1;
  s.RL_b = 0;
  s.RL_OFFSET_Transmission = 10;
  return s;
}

// The Load event sets the detector variant's offset and sign and a 0 in the
// offset box; the operator switches the output on.
struct MeterRig : GenRig {
  MeterRig(int16_t port, int16_t vnaType)
      : GenRig(MeterSettings(port, vnaType)) {
    app->form.cmdStart.click();
    ForgetTraffic();
  }
};

// The bar grows with the level shown on both detector variants (it used
// to be 1024 - reading on both, which ran backwards on VNA_type 0, where the
// level rises with the reading), and the scale beside it names the levels of
// a full and of an empty bar.
TEST(LevelMeter, ReadingToBarAndDbm) {
  struct Case {
    int16_t vnaType;
    float reading;
    const char* offsetBox;
    int bar;
    const char *label, *top, *bottom;
  } cases[] = {
      // The sweep's level plus 6.5 dB, outside the detector's sign.
      {1, 500, "0", 524, "-33.34", "16.66", "-85.64"},
      {0, 500, "0", 501, "16.5", "68.8", "-33.5"},
      {0, 500, "2.5", 501, "14", "66.3", "-36"},  // box + transmission offset
      {0, 500, "abc", 501, "16.5", "68.8", "-33.5"},  // no number counts as 0
      {0, 0, "0", 1, "-33.5", "68.8", "-33.5"},
      {0, 1023, "0", 1024, "68.8", "68.8", "-33.5"},
      {1, 0, "0", 1024, "16.66", "16.66", "-85.64"},
      {1, 1023, "0", 1, "-85.64", "16.66", "-85.64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "VNA_type " << c.vnaType << " reading "
                                    << c.reading << " box " << c.offsetBox);
    MeterRig r(2, c.vnaType);
    Buffers(*r).Adc_mag[1] = c.reading;
    r->form.txtRLoffset.caption = c.offsetBox;
    LevelMeter(*r, Link(*r));
    EXPECT_EQ(r->form.volBar.value, c.bar);
    EXPECT_EQ(r->form.lblvol.caption, c.label);
    EXPECT_EQ(r->form.lblVolTop.caption, c.top);
    EXPECT_EQ(r->form.lblVolBottom.caption, c.bottom);
    EXPECT_EQ(r->form.lblvol.backColor, kButtonFace);
    EXPECT_TRUE(r->form.fraVol.enabled);
  }
}

TEST(LevelMeter, BarStaysInRangeForAnyReading) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    int16_t vnaType;
    float reading;
    int bar;
  } cases[] = {{0, 2000, 1024}, {0, -5, 0},     {0, 510.5f, 512},
               {0, nan, 0},     {0, inf, 1024}, {0, -inf, 0},
               {1, 2000, 0},    {1, -5, 1024},  {1, 511.5f, 512},
               {1, nan, 0},     {1, inf, 0},    {1, -inf, 1024}};
  for (const Case& c : cases) {
    MeterRig r(2, c.vnaType);
    Buffers(*r).Adc_mag[1] = c.reading;
    LevelMeter(*r, Link(*r));
    EXPECT_EQ(r->form.volBar.value, c.bar)
        << "VNA_type " << c.vnaType << " reading " << c.reading;
  }
}

TEST(LevelMeter, ParallelPortTakesItsOwnReading) {
  MeterRig r(1, 0);
  // Status reads alternate phase, magnitude for bits 9..0: magnitude 500.
  int n = 0;
  r.lpt.reader = [&n](uint16_t) -> uint8_t {
    const int k = n % 20;
    ++n;
    const bool magRead = k % 2 == 1;
    return magRead && (500 >> (9 - k / 2) & 1) ? 0x20 : 0;
  };
  LevelMeter(*r, Link(*r));
  EXPECT_FLOAT_EQ(Buffers(*r).Adc_mag[1], 500);
  EXPECT_FLOAT_EQ(Buffers(*r).Adc_ph[1], 0);
  EXPECT_EQ(r->form.volBar.value, 501);
  EXPECT_EQ(r->form.lblvol.caption, "16.5");
}

TEST(LevelMeter, OffUnlessOnInGeneratorMode) {
  struct Case {
    uint8_t on;
    int16_t mode;
  } cases[] = {{0, 1}, {1, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "on " << int{c.on} << " mode " << c.mode);
    MeterRig r(1, 0);
    r->gen.GeneratorOn = c.on;
    r->modeState.GeneratorMode = c.mode;
    r->form.volBar.value = 300;
    Buffers(*r).Adc_mag[1] = 500;
    LevelMeter(*r, Link(*r));
    EXPECT_EQ(r->form.lblvol.caption, "OFF");
    EXPECT_EQ(r->form.lblvol.backColor, kRed);
    EXPECT_FALSE(r->form.fraVol.enabled);
    EXPECT_EQ(r->form.volBar.value, 300) << "the bar keeps its value";
    EXPECT_TRUE(r.lpt.log.empty()) << "no converter read";
  }
}

// End to end on the virtual analyser, both ports: the meter shows the level
// of the device on the transmission path, 6.5 dB above the level a sweep
// shows, so a through connection reads about +6.5 dBm on either detector
// variant.
TEST(LevelMeter, ReadsTheThroughPathOfTheVirtualAnalyser) {
  using sim::ThroughLoad;
  struct Case {
    int16_t port, vnaType;
    ThroughLoad through;
    double freq;
  } cases[] = {
      {2, 0, ThroughLoad::Cable, 10e6},   {1, 0, ThroughLoad::Cable, 10e6},
      {2, 1, ThroughLoad::Cable, 50e6},   {1, 1, ThroughLoad::Cable, 50e6},
      {2, 0, ThroughLoad::Crystal, 10e6}, {1, 1, ThroughLoad::Crystal, 10e6},
      {2, 0, ThroughLoad::Crystal, 50e6}, {1, 1, ThroughLoad::Crystal, 50e6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "port " << c.port << " VNA_type "
                                    << c.vnaType << " at " << c.freq);
    Settings s = GenSettings(c.port);
    s.VNA_type = c.vnaType;
    sim::SimConfig cfg;
    cfg.through = c.through;
    cfg.noise = 0;
    VirtualClock clock;
    ScriptedDialogs dialogs;
    sim::VirtualSerial serial(s, cfg, clock);
    sim::VirtualBus bus(s, cfg);
    LoadedRig rig(Ports{&bus, &serial, &clock, &dialogs, Locale{}}, s);
    App& app = *rig;
    SelectMode(app, "Generator");
    app.form.txtM[0].caption = FormatLocale(c.freq, app.io.locale);
    app.form.cmdM[0].click();
    app.form.cmdStart.click();
    for (int i = 0; i < 3; ++i) Tick(app);

    const double s21 =
        sim::Detector::LevelDb(bus.analyser().model().Transmission(c.freq));
    const double want = s21 + 6.5;
    std::optional<double> shown =
        ParseLocale(app.form.lblvol.caption, app.io.locale);
    ASSERT_TRUE(shown.has_value()) << app.form.lblvol.caption;
    EXPECT_NEAR(*shown, want, 0.1);
    // The bar stands where the level lies on the scale beside it: a through
    // fills most of it, a crystal off its resonance little.
    const double top = *ParseLocale(app.form.lblVolTop.caption, Locale{});
    const double bottom = *ParseLocale(app.form.lblVolBottom.caption, Locale{});
    EXPECT_NEAR(app.form.volBar.value / 1024.0,
                (*shown - bottom) / (top - bottom), 0.005)
        << app.form.volBar.value << " for " << *shown << " on " << bottom
        << " to " << top;
    EXPECT_TRUE(dialogs.messages.empty());
  }
}

}  // namespace
}  // namespace kx::test
