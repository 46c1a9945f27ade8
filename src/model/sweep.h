// SPDX-License-Identifier: GPL-3.0-or-later
// One sweep as it was measured: per point the frequency its tuning words
// produced, whether it was measured, and the raw detector readings; plus the
// limits, the path and the mode it was taken in. The link fills it whole and
// hands it over; every reader works from it, never from the link's buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kx {

// The window's mode; there is no mode variable, so it is read off the mode
// flags (ModeOf in model/app.h).
enum class Mode : uint8_t {
  Reflection,
  CableLoss,
  CableLength,
  Xtal,
  Transmission,
  Generator,
};

// What `Sweep::measured` holds for a point.
inline constexpr uint8_t kNotRead = 0;     // not visited, or on Hold
inline constexpr uint8_t kRead = 1;        // read in this sweep
inline constexpr uint8_t kCannotMake = 2;  // its word folds back: no reading

// Where a sweep came from.
enum class SweepSource : uint8_t { Serial, Parallel, File };

struct Sweep {
  float start = 0, stop = 0;  // the limits it was swept over, Hz
  int32_t champ = 0;          // index of the last point
  int16_t path = 0;           // 0 reflection, 1 transmission
  Mode mode = Mode::Reflection;
  SweepSource source = SweepSource::Serial;

  // Indexes 0..champ.
  std::vector<double> freq;       // Hz, as the tuning words produced it
  std::vector<uint8_t> measured;  // kRead, kNotRead or kCannotMake
  std::vector<float> mag, ph;     // detector counts
  std::vector<double> word;       // tuning quotient, 0 where none was set
  // A sweep line while a reply arrives: from this index on the points are
  // the sweep before's, and no trace joins the two (-1: one sweep).
  long joinedAt = -1;
  // Reply groups that held no reading (a high byte above 3).
  int32_t unreadable = 0;

  size_t Size() const { return measured.size(); }
  bool Measured(size_t i) const {
    return i < measured.size() && measured[i] == kRead;
  }
  // Whether any point was read at all: a sweep without one is no sweep.
  bool Any() const {
    for (uint8_t m : measured)
      if (m == kRead) return true;
    return false;
  }
  // All arrays of champ + 1 points, nothing measured.
  void Reset(int32_t points_champ) {
    champ = points_champ;
    const size_t n = champ >= 0 ? static_cast<size_t>(champ) + 1 : 0;
    freq.assign(n, 0);
    measured.assign(n, 0);
    mag.assign(n, 0);
    ph.assign(n, 0);
    word.assign(n, 0);
  }
};

}  // namespace kx
