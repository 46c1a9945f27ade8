// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge calibration's owner: the standards taken in this run, the
// standard waiting for its sweep, and the calibration in use (taken here or
// recalled), with where the last one is kept between runs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/cal_kit.h"
#include "model/sweep.h"

namespace kx {

// What the results apply of the calibration, solved and kept by app/.
struct BridgeCalCache;

struct BridgeCalState {
  // The standard waiting for its sweep (a CalStandard), -1 for none; it
  // takes the first sweep after `before`, the one on show at the click.
  int waiting = -1;
  std::shared_ptr<const Sweep> before;
  // The standards taken in this run (the whole mean with averaging), all
  // over the same frame, and when; null where one is missing.
  std::array<std::shared_ptr<const Sweep>, kCalStandards> taken;
  std::array<int64_t, kCalStandards> takenAt{};
  // The calibration in use; null before there is one. Its kit and capacitor
  // are those of the boxes when it was made; the boxes' values are the ones
  // in force.
  std::shared_ptr<const CalTaken> held;
  // The .cal file it was recalled from; empty when taken in this run.
  std::string recalledFrom;
  // Where the last calibration is kept between runs; empty for nowhere.
  std::string keptPath;
  std::shared_ptr<BridgeCalCache> cache;
};

}  // namespace kx
