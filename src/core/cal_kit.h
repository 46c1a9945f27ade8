// SPDX-License-Identifier: GPL-3.0-or-later
// The reflection bridge's calibration as it was taken: the kit's models,
// the capacitor of the fourth standard and each standard's raw readings per
// point. Plain values, shared by the maths (measure/bridge_cal.h) and the
// .cal file (files/cal_file.h).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kx {

// The models of the standards; the defaults are ideal ones against 50 ohm.
struct CalKit {
  // The open's fringing capacitance C0 + C1 f + C2 f^2 + C3 f^3: fF, fF/GHz,
  // fF/GHz^2, fF/GHz^3.
  std::array<double, 4> openC{};
  // The short's inductance, the same polynomial: pH, pH/GHz, ...
  std::array<double, 4> shortL{};
  // One-way delay of the offset in front of the open and of the short, ps.
  double delayPs = 0;
  // The load's resistance, ohm.
  double loadR = 50;
  bool operator==(const CalKit&) const = default;
};

// The four standards in the order they are taken and stored.
enum CalStandard { kCalOpen, kCalShort, kCalLoad, kCalLoadC };
inline constexpr int kCalStandards = 4;

// One sweep of each standard over the same limits and points, as the
// detector read it (counts; with averaging the mean counts). Only points
// measured in all four are held.
struct CalTaken {
  float start = 0, stop = 0;  // the sweep's limits, Hz
  int32_t champ = 0;          // index of its last point
  CalKit kit;
  double seriesPf = 100;  // the capacitor in series with the fourth standard
  int64_t takenAt = 0;    // when the last standard was taken, seconds (Unix)

  struct Point {
    int32_t index = 0;
    double freq = 0;  // Hz, as the tuning word produced it
    std::array<float, kCalStandards> mag{}, ph{};
    bool operator==(const Point&) const = default;
  };
  std::vector<Point> points;  // rising index
  bool operator==(const CalTaken&) const = default;
};

}  // namespace kx
