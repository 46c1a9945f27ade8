// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual analyser's devices: the physics that the program's readouts
// are later checked against.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sim/analyser.h"
#include "sim/rf_model.h"

namespace kx::sim {
namespace {

SimConfig With(ReflectionLoad load, ThroughLoad through = ThroughLoad::Cable) {
  SimConfig c;
  c.load = load;
  c.through = through;
  c.noise = 0;
  return c;
}

double Db(Complex c) { return 20 * std::log10(std::abs(c)); }
double Deg(Complex c) { return std::arg(c) * 180 / std::numbers::pi; }

TEST(SimModel, StandardLoadsAreFlat) {
  struct Case {
    ReflectionLoad load;
    Complex gamma;
  } cases[] = {{ReflectionLoad::Ohm50, 0.0},
               {ReflectionLoad::Open, 1.0},
               {ReflectionLoad::Short, -1.0}};
  for (const Case& c : cases) {
    RfModel m(With(c.load));
    for (double f : {100e3, 14e6, 150e6}) {
      EXPECT_NEAR(std::abs(m.Reflection(f) - c.gamma), 0, 1e-12) << f;
    }
  }
  EXPECT_NEAR(RfModel(With(ReflectionLoad::Ohm50)).Impedance(7e6).real(), 50,
              1e-9);
}

TEST(SimModel, OpenCableLossAndPhasePeriod) {
  SimConfig c = With(ReflectionLoad::OpenCable);  // 10 m, VF 0.66, 4.5 dB/100 m
  RfModel m(c);
  // Twice through 10 m: 0.9 dB at 10 MHz, twice that at 40 MHz (sqrt f).
  EXPECT_NEAR(Db(m.Reflection(10e6)), -0.9, 1e-9);
  EXPECT_NEAR(Db(m.Reflection(40e6)), -1.8, 1e-9);
  // One phase period: the round trip grows by one wavelength.
  const double period = m.CablePhasePeriod();
  EXPECT_NEAR(period, 0.66 * kLight / 20, 1e-6);
  EXPECT_NEAR(period, 9.893e6, 1e3);
  const double f = 3.3e6;
  EXPECT_NEAR(
      std::remainder(Deg(m.Reflection(f)) - Deg(m.Reflection(f + period)), 360),
      0, 1e-6);
  EXPECT_NEAR(std::abs(Deg(m.Reflection(period / 2))), 180, 1e-6);
  // A quarter period: 90 degrees of lag.
  EXPECT_NEAR(Deg(m.Reflection(period / 4)), -90, 1e-6);
}

TEST(SimModel, AntennaOnFeedLine) {
  RfModel m(With(ReflectionLoad::Antenna));
  const double best = m.SwrMinimumFrequency(1e6, 30e6);
  EXPECT_NEAR(best, 14.2e6, 0.2e6);
  // 60 ohm gives 1.2 at the antenna; the cable's loss only improves it.
  EXPECT_LT(m.Swr(best), 1.2);
  EXPECT_GT(m.Swr(best), 1.1);
  EXPECT_GT(m.Swr(7e6), 5);
  EXPECT_GT(m.Swr(28e6), 5);
  // Without the cable the antenna is a series RLC at its resonance.
  SimConfig bare = With(ReflectionLoad::Antenna);
  bare.cableLength = 0;
  RfModel a(bare);
  EXPECT_NEAR(a.Impedance(14.2e6).real(), 60, 1e-6);
  EXPECT_NEAR(a.Impedance(14.2e6).imag(), 0, 1e-6);
  EXPECT_GT(a.Impedance(15e6).imag(), 0);  // inductive above resonance
  EXPECT_LT(a.Impedance(13e6).imag(), 0);
}

TEST(SimModel, ThroughCableAndCrystal) {
  RfModel cable(With(ReflectionLoad::Ohm50, ThroughLoad::Cable));  // 1 m
  EXPECT_NEAR(Db(cable.Transmission(10e6)), -0.045, 1e-9);
  EXPECT_NEAR(Deg(cable.Transmission(10e6)), -360 * 10e6 * 1 / (0.66 * kLight),
              1e-6);

  RfModel crystal(With(ReflectionLoad::Ohm50, ThroughLoad::Crystal));
  // Series resonance: only the motional resistance of 25 ohm between two
  // 50 ohm ports; the holder capacitance shunts a little of it.
  EXPECT_NEAR(Db(crystal.Transmission(10e6)), 20 * std::log10(100.0 / 125),
              0.05);
  // Far off resonance the holder capacitance alone: about 28 dB down.
  EXPECT_LT(Db(crystal.Transmission(9.9e6)), -25);
  // The parallel resonance a little above: a deep notch.
  const double fp = 10e6 * std::sqrt(1 + 25e-15 / 6e-12);
  EXPECT_LT(Db(crystal.Transmission(fp)), -50);
  double peak = 0, peakF = 0;
  for (double f = 9.99e6; f < 10.01e6; f += 10) {
    if (std::abs(crystal.Transmission(f)) > peak) {
      peak = std::abs(crystal.Transmission(f));
      peakF = f;
    }
  }
  EXPECT_NEAR(peakF, 10e6, 20);

  // Another part from the keys: its resistance at fs, its own notch at fp,
  // and the switch of the through at runtime.
  SimConfig other = With(ReflectionLoad::Ohm50, ThroughLoad::Cable);
  other.crystalFreq = 14e6;
  other.crystalR = 10;
  other.crystalCm = 12e-15;
  other.crystalC0 = 4e-12;
  RfModel part(other);
  EXPECT_NEAR(Db(part.Transmission(14e6)), -0.045 * std::sqrt(1.4),
              1e-9);  // cable
  part.SetThrough(ThroughLoad::Crystal);
  EXPECT_NEAR(Db(part.Transmission(14e6)), 20 * std::log10(100.0 / 110), 0.05);
  const double fp2 = 14e6 * std::sqrt(1 + 12e-15 / 4e-12);
  EXPECT_LT(Db(part.Transmission(fp2)), -50);
  EXPECT_GT(Db(part.Transmission(fp2 - 3000)), -45);
  part.SetLoad(ReflectionLoad::Short);
  EXPECT_NEAR(part.Reflection(14e6).real(), -1, 1e-12);
}

TEST(SimModel, WordToFrequency) {
  Settings s;
  s.DDS_CLOCK = 180000000;
  s.DDS_PLL = 1;
  VirtualAnalyser a(s, With(ReflectionLoad::Open));
  EXPECT_NEAR(a.FrequencyOf(238609294), 10e6, 0.05);
  EXPECT_DOUBLE_EQ(a.FrequencyOf(0x80000000u), 90e6);
  // Above half the clock the filter passes the image.
  EXPECT_NEAR(a.OutputFrequency(0x80000000u + 238609294u), 80e6, 0.05);
  s.DDS_PLL = 8;
  VirtualAnalyser p(s, With(ReflectionLoad::Open));
  EXPECT_NEAR(p.FrequencyOf(238609294), 80e6, 0.4);
}

}  // namespace
}  // namespace kx::sim
