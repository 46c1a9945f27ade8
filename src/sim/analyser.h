// SPDX-License-Identifier: GPL-3.0-or-later
// The analyser itself: a synthesiser whose frequency follows its tuning word,
// the path switch, the devices under test and the two detectors. Both front
// ends (the parallel-port bus and the serial firmware) drive one of these.
#pragma once

#include <cstdint>

#include "model/settings.h"
#include "sim/detector.h"
#include "sim/rf_model.h"
#include "sim/sim_config.h"

namespace kx::sim {

class VirtualAnalyser {
 public:
  VirtualAnalyser(const Settings& settings, const SimConfig& config);

  // Output frequency of a tuning word: word x DDS_PLL x DDS_CLOCK / 2^32.
  double FrequencyOf(uint32_t word) const;
  // What reaches the device: above half the clock (word 2^31 or more) the
  // synthesiser's filter passes the image at clock - f instead.
  double OutputFrequency(uint32_t word) const;

  // Both converters with the synthesiser on `word`; a word of 0 gives no
  // signal.
  Reading Measure(uint32_t word, Path path);
  // Both converters with the synthesiser output off.
  Reading MeasureOff() { return detector_.Off(); }

  // The noise-free counts at frequency f, for checking what arrived.
  Reading Expected(double f, Path path) const;

  const RfModel& model() const { return model_; }
  RfModel& model() { return model_; }
  const Detector& detector() const { return detector_; }
  const Settings& settings() const { return settings_; }

 private:
  Settings settings_;
  RfModel model_;
  Detector detector_;
};

}  // namespace kx::sim
