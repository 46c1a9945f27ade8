// SPDX-License-Identifier: GPL-3.0-or-later
// The detector model against the program's own formulas: counts made from a
// device's true coefficient must read back, through the program's level,
// phase and impedance arithmetic, as that device's true values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/calibration.h"
#include "fakes.h"
#include "measure/reflection.h"
#include "sim/analyser.h"
#include "sim/detector.h"

namespace kx::sim {
namespace {

using test::LevelDB;

Settings Variant(int vnaType) {
  Settings s = test::WorkingSettings();
  s.VNA_type = static_cast<int16_t>(vnaType);
  return s;
}

// The program, holding one reading at index 1 in the mode offset of `path`.
struct Program {
  test::Rig rig;
  explicit Program(const Settings& s, Path path) : rig(s) {
    App& app = *rig;
    Buffers(app).Adc_mag.assign(2, 0);
    Buffers(app).Adc_ph.assign(2, 0);
    app.loopCal.LoopCal.assign(2, 0);
    app.detector.MagSign = s.VNA_type == 1 ? -1 : 1;
    app.detector.MagOffset = s.VNA_type == 1 ? -9.84f : 0;
    app.modeState.RLOffset = path == Path::Reflection
                                 ? s.RL_OFFSET_Reflection
                                 : s.RL_OFFSET_Transmission;
    app.form.txtRLoffset.caption = "0";
  }
  void Hold(Reading r) {
    Buffers(*rig).Adc_ph[1] = r.ph;
    Buffers(*rig).Adc_mag[1] = r.mag;
  }
  double Level() { return LevelDB(*rig, 1, false); }
  double Phase() {
    return PhaseDegOf(ReadCalibration(*rig),
                      PointValue(Buffers(*rig).Adc_ph, 1));
  }
  PointResult Point() {
    return PointOf(ReadCalibration(*rig), Level(),
                   PointValue(Buffers(*rig).Adc_ph, 1));
  }
};

SimConfig Quiet(ReflectionLoad load, ThroughLoad through = ThroughLoad::Cable) {
  SimConfig c;
  c.load = load;
  c.through = through;
  c.noise = 0;
  return c;
}

TEST(SimDetector, ReadingsShowTheTrueLevelPhaseSwrAndResistance) {
  struct Case {
    const char* what;
    ReflectionLoad load;
    ThroughLoad through;
    Path path;
    double f;
    bool impedance;  // SWR and Rs are well conditioned here
  } cases[] = {
      {"antenna at resonance", ReflectionLoad::Antenna, ThroughLoad::Cable,
       Path::Reflection, 14.2e6, true},
      {"antenna off resonance", ReflectionLoad::Antenna, ThroughLoad::Cable,
       Path::Reflection, 13.5e6, true},
      {"open cable", ReflectionLoad::OpenCable, ThroughLoad::Cable,
       Path::Reflection, 12e6, false},
      {"short", ReflectionLoad::Short, ThroughLoad::Cable, Path::Reflection,
       1e6, false},
      {"through cable", ReflectionLoad::Ohm50, ThroughLoad::Cable,
       Path::Transmission, 50e6, false},
      {"crystal off resonance", ReflectionLoad::Ohm50, ThroughLoad::Crystal,
       Path::Transmission, 9.995e6, false},
  };
  for (int type : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", VNA_type " + std::to_string(type));
      const Settings s = Variant(type);
      const SimConfig cfg = Quiet(c.load, c.through);
      const RfModel model(cfg);
      const Detector det(s, 0, 1);
      const Complex g = model.Coefficient(c.f, c.path);
      Program p(s, c.path);
      p.Hold(det.Counts(Detector::LevelDb(g), Detector::PhaseDeg(g), c.path));
      // Half a count of either converter: 0.03 dB, 0.09 degrees; the top
      // count stands for 179.82 degrees.
      EXPECT_NEAR(p.Level(), 20 * std::log10(std::abs(g)), 0.03);
      EXPECT_NEAR(
          p.Phase(),
          std::min(std::abs(std::arg(g)) * 180 / M_PI, 1023 * 180.0 / 1024),
          0.09);
      if (c.impedance) {
        const PointResult r = p.Point();
        const Complex z = model.Impedance(c.f);
        EXPECT_NEAR(r.Swr, model.Swr(c.f), 0.02 * model.Swr(c.f));
        EXPECT_NEAR(r.Rs, z.real(), 0.03 * z.real());
        EXPECT_NEAR(r.Xs, std::abs(z.imag()), 0.03 * std::abs(z) + 0.5);
      }
    }
  }
}

TEST(SimDetector, LevelsBeyondTheConverterRangeClip) {
  // 60 dB over 1024 counts around the program's constant of 30 dB.
  struct Case {
    int type;
    double level;
    uint16_t mag;
    double shown;
  } cases[] = {
      {0, -80, 0, -30},        // a 50 ohm load: bottom of the range
      {0, 40, 1023, 29.94},    // would need a gain
      {1, -80, 1023, -39.78},  // variant 1 counts the other way
      {1, 25, 0, 20.16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const Settings s = Variant(c.type);
    const Detector det(s, 0, 1);
    const Reading r = det.Counts(c.level, 180, Path::Reflection);
    EXPECT_EQ(r.mag, c.mag);
    EXPECT_EQ(r.ph, 1023);  // 180 degrees is one count beyond the top
    Program p(s, Path::Reflection);
    p.Hold(r);
    EXPECT_NEAR(p.Level(), c.shown, 0.01);
  }
}

TEST(SimDetector, UnusableConstantsGiveCountsInRange) {
  Settings s;  // the defaults of a missing file: zero resolutions, R2d 0
  const Detector det(s, 0, 1);
  const Reading r = det.Counts(-10, 45, Path::Reflection);
  EXPECT_LE(r.mag, 1023);
  EXPECT_LE(r.ph, 1023);
  s = test::WorkingSettings();
  const Detector ok(s, 0, 1);
  EXPECT_EQ(ok.Counts(NAN, NAN, Path::Reflection), (Reading{0, 0}));
}

TEST(SimDetector, NoiseIsSeededAndSmall) {
  const Settings s = test::WorkingSettings();
  auto sweep = [&](uint32_t seed) {
    SimConfig c = Quiet(ReflectionLoad::OpenCable);
    c.noise = 1.0;
    c.seed = seed;
    VirtualAnalyser a(s, c);
    std::vector<Reading> out;
    for (int k = 0; k < 2000; ++k)
      out.push_back(a.Measure(238609294, Path::Reflection));  // 10 MHz
    return out;
  };
  const auto a = sweep(7), b = sweep(7), c = sweep(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Around the exact count with a standard deviation of about 1.
  VirtualAnalyser quiet(s, Quiet(ReflectionLoad::OpenCable));
  const double exact = quiet.detector().MagCount(
      Detector::LevelDb(quiet.model().Reflection(quiet.FrequencyOf(238609294))),
      Path::Reflection);
  double sum = 0, sq = 0;
  std::set<int> seen;
  for (const Reading& r : a) {
    const double d = r.mag - exact;
    sum += d;
    sq += d * d;
    seen.insert(r.mag);
  }
  EXPECT_NEAR(sum / a.size(), 0, 0.1);
  EXPECT_NEAR(std::sqrt(sq / a.size()), 1.04, 0.1);  // 1 plus rounding
  EXPECT_GE(seen.size(), 5u);
}

}  // namespace
}  // namespace kx::sim
