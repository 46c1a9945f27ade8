// SPDX-License-Identifier: GPL-3.0-or-later
// Distance to fault: a reflection sweep whose angle carries its sign,
// transformed into the time domain and read along the line in metres.
//
// Band pass works on any evenly spaced sweep and gives the size of the
// response (return loss against distance). Low pass needs the points on a
// harmonic grid (start = step): with Γ at DC added, the response is real,
// and its impulse and step read as impedance.
#pragma once

#include <complex>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace kx {
struct SignedSweep;

// Per point, in sweep order: the frequency, the complex coefficient against
// the reference, and whether the point was measured with its sign. The
// values of a point not known are not read.
struct ComplexTrace {
  std::vector<double> freq;  // Hz
  std::vector<std::complex<double>> value;
  std::vector<uint8_t> known;  // 1 where measured with its sign
};

// Γ of a signed sweep against its reference, per point: every point
// measured in both sweeps is known, an unsure one with its likelier sign.
// (Taking the unsure points between their sure neighbours instead misreads
// a fault next to an open, where they come in runs, by several dB.)
ComplexTrace ComplexTraceOf(const SignedSweep& sweep);

enum class TdrMode : uint8_t { BandPass, LowPass };
enum class TdrWindow : uint8_t { Rectangular, Hann, Kaiser6 };

enum class TdrOutcome : uint8_t {
  Done,
  NotSigned,         // no point carries its sign: the sign check is needed
  TooFewPoints,      // fewer than two points carry their sign
  Uneven,            // the points are not evenly spaced, or span nothing
  NotHarmonic,       // low pass on a sweep whose start is not its step
  NoVelocityFactor,  // none above 0: no distance to read
};

// What a user is told when a transform gives nothing ("" for Done).
std::string TdrOutcomeText(TdrOutcome outcome);

inline constexpr double kLightSpeed = 299792458;  // m/s
inline constexpr double kTdrThresholdDb = -30;    // the fault table's default

struct TdrOptions {
  TdrMode mode = TdrMode::BandPass;
  TdrWindow window = TdrWindow::Kaiser6;
  double velocityFactor = 0.66;
  double z0 = 50;  // low pass: the reference of the impedances
};

struct TimeResponse {
  TdrOutcome outcome = TdrOutcome::NotSigned;
  TdrMode mode = TdrMode::BandPass;
  double stepHz = 0;
  // The distance beyond which the response folds back: c VF / (2 step).
  double rangeM = 0;
  // The width of a lone fault's peak at half its height (-6 dB).
  double resolutionM = 0;
  // Points without their sign, taken between their known neighbours.
  int bridged = 0;
  // Low pass: Γ at DC, from the lowest points.
  double dcGamma = std::numeric_limits<double>::quiet_NaN();
  // The fine grid, one way along the line from the reference plane. Band
  // pass covers the whole range; low pass stops a few resolutions short of
  // it, where the step's integration begins.
  std::vector<double> distance;  // m
  // 20 log10 |impulse|: a lone fault of reflection Γ peaks at 20 log10 |Γ|.
  std::vector<double> db;
  // Low pass only: the impedance a lone step from z0 would give each value
  // of the impulse, and the impedance along the line from the step
  // response (an open reads infinite, a short 0).
  std::vector<double> impulseOhm, stepOhm;
};

// The time response of `gamma` (Γ per point) under `options`.
TimeResponse TimeDomain(const ComplexTrace& gamma, const TdrOptions& options);

// The resolution of `points` points `stepHz` apart under a window, m.
double TdrResolutionM(TdrWindow window, TdrMode mode, size_t points,
                      double stepHz, double velocityFactor);

// Whether a sweep from `startHz` in steps of `stepHz` lies on a harmonic
// grid, near enough for low pass.
bool IsHarmonicGrid(double startHz, double stepHz);

// The harmonic grid for `champ` + 1 points that ends nearest below
// `stopHz`: the step in whole hertz, start = step.
struct HarmonicGrid {
  double start = 0, stop = 0, step = 0;  // Hz
};
HarmonicGrid NearestHarmonicGrid(double stopHz, int32_t champ);

// The response at a distance, between the grid's points: NaN outside the
// grid, and the impedances NaN in band pass.
struct TdrValue {
  double db = std::numeric_limits<double>::quiet_NaN();
  double impulseOhm = std::numeric_limits<double>::quiet_NaN();
  double stepOhm = std::numeric_limits<double>::quiet_NaN();
};
TdrValue TdrValueAt(const TimeResponse& response, double distanceM);

// The peaks of the response at or above `thresholdDb`, largest first, each
// placed between the grid's points.
struct TdrFault {
  double distanceM = 0, db = 0;
  bool operator==(const TdrFault&) const = default;
};
std::vector<TdrFault> TdrFaults(const TimeResponse& response,
                                double thresholdDb = kTdrThresholdDb);

}  // namespace kx
