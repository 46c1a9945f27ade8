// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/analyser.h"

namespace kx::sim {

// Turns a tuning word into a frequency, takes the model's coefficient there and has the detector
// turn that into counts, through Read with noise for Measure and through Counts without it for
// Expected.
VirtualAnalyser::VirtualAnalyser(const Settings& settings,
                                 const SimConfig& config)
    : settings_(settings),
      model_(config),
      detector_(settings, config.noise, config.seed) {}

double VirtualAnalyser::FrequencyOf(uint32_t word) const {
  return static_cast<double>(word) * settings_.DDS_PLL *
         double{settings_.DDS_CLOCK} / 4294967296.0;
}

double VirtualAnalyser::OutputFrequency(uint32_t word) const {
  // Unsigned wraparound gives 2^32 - word, so 0xC0000000 folds to 0x40000000.
  const uint32_t folded = word > 0x80000000u ? 0u - word : word;
  return FrequencyOf(folded);
}

Reading VirtualAnalyser::Measure(uint32_t word, Path path) {
  if (word == 0) return detector_.Off();
  return detector_.Read(model_.Coefficient(OutputFrequency(word), path), path);
}

Reading VirtualAnalyser::Expected(double f, Path path) const {
  const Complex c = model_.Coefficient(f, path);
  return detector_.Counts(Detector::LevelDb(c), Detector::PhaseDeg(c), path);
}

}  // namespace kx::sim
