// SPDX-License-Identifier: GPL-3.0-or-later
// An instrument for the SCPI tests: it keeps its setup as the analyser
// does (limits as 32-bit floats), takes a given number of polls to sweep,
// and measures a known load, a series R-L-C against 50 ohm, so that a
// client can check the data against a truth of its own.
#pragma once

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "scpi/instrument.h"

namespace kx::test {

struct SeriesRlc {
  double r = 25, l = 1e-6, c = 100e-12;
  std::complex<double> Gamma(double f) const {
    const double w = 2 * M_PI * f;
    const std::complex<double> z(r, w * l - 1 / (w * c));
    return (z - 50.0) / (z + 50.0);
  }
};

class FakeInstrument : public scpi::Instrument {
 public:
  scpi::Synthesiser synth{1, 180e6};  // reach up to 81.017 MHz
  scpi::Setup preset{1e6, 60e6, 101, 1, scpi::Path::Reflection};
  scpi::Setup setup = preset;
  SeriesRlc load;
  bool signKnown = true;  // whether a sweep gives Γ with its sign
  bool answers = true;    // false: every sweep ends in no answer
  int pollsPerSweep = 0;  // polls that still find it running
  int unread = -1;        // a point the sweeps do not measure
  int started = 0, polls = 0;

  std::string Model() const override { return "fake analyser"; }
  scpi::Synthesiser Synth() const override { return synth; }
  scpi::Setup Current() const override { return setup; }
  scpi::Setup Preset() const override { return preset; }
  void SetLimits(double startHz, double stopHz) override {
    setup.startHz = static_cast<float>(startHz);
    setup.stopHz = static_cast<float>(stopHz);
  }
  void SetPoints(int points) override { setup.points = points; }
  void SetAverage(int count) override { setup.average = count; }
  void SetPath(scpi::Path path) override { setup.path = path; }
  void StartSweep() override {
    ++started;
    left_ = pollsPerSweep;
    running_ = true;
  }
  scpi::SweepState PollSweep() override {
    ++polls;
    if (!running_) return scpi::SweepState::Done;
    if (left_-- > 0) return scpi::SweepState::Running;
    running_ = false;
    if (!answers) return scpi::SweepState::NoAnswer;
    trace_ = Take();
    has_ = true;
    return scpi::SweepState::Done;
  }
  const scpi::Trace* LastSweep() const override {
    return has_ ? &trace_ : nullptr;
  }

  bool Running() const { return running_; }
  void Finish() { left_ = 0; }  // the next poll ends the sweep

  // What a sweep with the setup in force gives.
  scpi::Trace Take() const {
    scpi::Trace t;
    const int n = setup.points;
    for (int i = 0; i < n; ++i) {
      const double f =
          setup.startHz + (setup.stopHz - setup.startHz) * i / (n - 1);
      const std::complex<double> g =
          i == unread ? std::complex<double>(NAN, NAN) : load.Gamma(f);
      t.freq.push_back(f);
      t.levelDb.push_back(20 * std::log10(std::abs(g)));
      t.phaseDeg.push_back(std::arg(g) * 180 / M_PI);
      if (signKnown) t.gamma.push_back(g);
    }
    return t;
  }

 private:
  bool running_ = false, has_ = false;
  int left_ = 0;
  scpi::Trace trace_;
};

}  // namespace kx::test
