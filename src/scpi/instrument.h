// SPDX-License-Identifier: GPL-3.0-or-later
// What the SCPI commands drive: an analyser that takes a sweep setup, runs
// a sweep in its own time and keeps the last one. The command layer holds
// no setting of its own; it asks the instrument, so a query answers what
// the instrument will really use.
#pragma once

#include <complex>
#include <cstdint>
#include <string>
#include <vector>

namespace kx::scpi {

enum class Path : uint8_t { Reflection, Transmission };  // S11, S21

struct Setup {
  double startHz = 0, stopHz = 0;  // a start above the stop sweeps down
  int points = 0;                  // 2 to kMaxPoints
  int average = 1;                 // sweeps in one mean, 1 to kMaxAverage
  Path path = Path::Reflection;
};

inline constexpr int kMinPoints = 2, kMaxPoints = 32766;
inline constexpr int kMaxAverage = 16;

// The synthesiser behind the frequencies: its PLL factor and clock, from
// which its reach follows (core/synth_range).
struct Synthesiser {
  float pll = 1, clock = 0;
};

// The last sweep, one entry a point in sweep order. A value that was not
// measured is NaN.
struct Trace {
  std::vector<double> freq;      // Hz, as the tuning words produced them
  std::vector<double> levelDb;   // the level as the window shows it
  std::vector<double> phaseDeg;  // the phase as the window shows it
  // The reflection or transmission coefficient with its sign; empty unless
  // the sign of every point is known.
  std::vector<std::complex<double>> gamma;
};

enum class SweepState : uint8_t { Running, Done, NoAnswer };

class Instrument {
 public:
  virtual ~Instrument() = default;
  // The analyser's name as *IDN? gives it (no comma).
  virtual std::string Model() const = 0;
  virtual Synthesiser Synth() const = 0;
  // The setup in force, and the one *RST returns to.
  virtual Setup Current() const = 0;
  virtual Setup Preset() const = 0;
  // Each takes a value the command layer has checked against the limits
  // above and the synthesiser's reach.
  virtual void SetLimits(double startHz, double stopHz) = 0;
  virtual void SetPoints(int points) = 0;
  virtual void SetAverage(int count) = 0;
  virtual void SetPath(Path path) = 0;
  // Starts a sweep (the mean of `average` sweeps) with the setup in force;
  // PollSweep says how it goes, and is called until it is no longer
  // Running. An instrument that sweeps at once may be Done on the first
  // poll.
  virtual void StartSweep() = 0;
  virtual SweepState PollSweep() = 0;
  // The last sweep taken whole; null before the first.
  virtual const Trace* LastSweep() const = 0;
};

}  // namespace kx::scpi
