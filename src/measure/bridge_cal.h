// SPDX-License-Identifier: GPL-3.0-or-later
// The open/short/load calibration of the reflection bridge, on a detector
// that reads the size of the phase but not its sign: every reading m stands
// for m and its conjugate m*. The three-term error model (directivity,
// source match, reflection tracking) is solved per point for each of the 8
// sign combinations of open, short and load; the fourth standard, the load
// behind a known series capacitor, picks the one that predicts it. A
// device's reading again has two candidates; the sign check's sweep B (the
// device behind the same capacitor) picks the one whose prediction it
// matches. Where the choice is not clear, nothing is corrected: no value
// with a guessed sign is ever made.
#pragma once

#include <array>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/cal_kit.h"
#include "measure/result.h"

namespace kx {

using Complex = std::complex<double>;

// Gamma of each standard at f (Hz) against z0: the open and the short behind
// the kit's offset delay, the load, and the load in series with seriesPf.
struct StandardGammas {
  std::array<Complex, kCalStandards> g;  // by CalStandard
};
StandardGammas KitGammas(const CalKit& kit, double f, double z0,
                         double seriesPf);

// What the bridge read at a point, as the complex ratio of the returned to
// the reference signal: 10^(level / 20) at the phase the program shows,
// both from the one mapping (levelRaw; the angle of the point's Gamma).
// A passive load thus reads inside the unit circle. NaN for a point not
// measured or without a finite phase.
Complex BridgeReading(const ResultPoint& p);

// One reflection sweep as the bridge read it: per point the frequency and
// the reading (NaN where none).
struct BridgeSweep {
  std::vector<double> freq;
  std::vector<Complex> m;
  size_t Size() const { return m.size(); }
};
BridgeSweep BridgeSweepOf(const Result& r);

// What the .cal file keeps of the four standards' results (by
// CalStandard): their limits and the counts of every point read in all
// four.
CalTaken CalTakenOf(const std::array<Result, kCalStandards>& r,
                    const CalKit& kit, double seriesPf, int64_t takenAt);
// The standards' sweeps again from what a .cal file held, through the one
// mapping under `cal` (the detector constants and offsets in force now).
std::array<BridgeSweep, kCalStandards> StandardSweepsOf(const CalTaken& taken,
                                                        const Calibration& cal);

// The error box of one point: a load of Gamma g reads
// e00 + e10e01 g / (1 - e11 g).
struct ErrorTerms {
  Complex e00, e11, e10e01;
  Complex Forward(Complex g) const;
  Complex Correct(Complex reading) const;  // the inverse of Forward
};

// The error box through three loads of known Gamma and their (signed)
// readings; nullopt where they fix none.
std::optional<ErrorTerms> ThreeTermsOf(const std::array<Complex, 3>& gammas,
                                       const std::array<Complex, 3>& readings);

enum class CalPointState : uint8_t {
  Missing,       // a standard was not read here, or its readings solve nothing
  Clear,         // the fourth standard picked the signs
  ByContinuity,  // it fitted two sign choices; the neighbours picked one
  Unclear,       // not decided (or the neighbours contradict the choice)
};

struct BridgeCalPoint {
  double freq = kNaN;
  CalPointState state = CalPointState::Missing;
  // Only for Clear and ByContinuity points; zero otherwise.
  ErrorTerms terms;
  // Bit 1 << CalStandard set where that standard's reading was taken as its
  // conjugate (its phase negative), in the choice made. Where a standard
  // lies on the real axis within the noise its bit does not matter.
  uint8_t conjugated = 0;
  // Distance of the corrected fourth reading from the kit's Gamma for the
  // best choice and for the best other choice that differs in a sign that
  // matters, and the noise width of that distance (all in Gamma).
  double fit = kNaN, runnerUp = kNaN, noise = kNaN;
  bool Usable() const {
    return state == CalPointState::Clear ||
           state == CalPointState::ByContinuity;
  }
};

// The detector's noise, one standard deviation: dB and degrees.
struct ReadingNoise {
  double db = 0, deg = 0;
};

struct BridgeCal {
  std::vector<BridgeCalPoint> points;  // one per point of the standards
  double z0 = 50, seriesPf = 100;
  CalKit kit;
  ReadingNoise noise;  // the standards' scatter, the largest of the four
  int clear = 0, byContinuity = 0, unclear = 0, missing = 0;
  // Usable points whose fourth standard lies beyond poorFitSigmas from the
  // kit's value even in the best choice: a wrong capacitor value or a
  // standard out of its model shows there.
  int poorFit = 0;
};

// Tuning of the decisions, exposed for the tests that probe their edges.
struct BridgeCalLimits {
  // The scatter the neighbours show is at least this (the converters'
  // quantisation, which smooth readings do not show).
  double levelFloorDb = 0.02, phaseFloorDeg = 0.05;
  // A standard's sign matters where its two candidates lie this many noise
  // widths of a device's corrected value there apart.
  double matterSigmas = 2;
  // The corrected fourth reading must lie this many noise widths beyond
  // the midway line between its value in the best sign choice and in any
  // choice that differs in a sign that matters, on the best's side.
  double marginSigmas = 3;
  // Continuity: decided points up to this many points away on either side
  // predict the standards' readings; a choice is taken where it fits them
  // by this much (chi-square) better than the others and fits them itself
  // within continuityFit. A decided point that they contradict by
  // contradictMargin becomes unclear. A window of 0 leaves it out.
  int continuityWindow = 6;
  double continuityMargin = 9, continuityFit = 25, contradictMargin = 25;
  // The fourth standard fits poorly beyond this many noise widths.
  double poorFitSigmas = 5;
  // A device's two candidates agree within this many noise widths...
  double agreeSigmas = 2;
  // ...and sweep B picks one where it fits it this many noise widths better
  // than the other, and fits it itself: within signFitSigmas noise widths
  // and this share of what the capacitor changed (its tolerance).
  double signMarginSigmas = 3, signFitSigmas = 4, capacitorShare = 0.1;
  // A later reading keeps the sign check's pick where it lies within this
  // many noise widths of the reading the check took.
  double followSigmas = 3;
};

// The calibration from the four standards' sweeps (by CalStandard), taken
// over the same limits and points; z0 is the reference of the results.
// Sweeps of different sizes give a calibration of no points.
BridgeCal SolveBridgeCal(const std::array<BridgeSweep, kCalStandards>& s,
                         const CalKit& kit, double z0, double seriesPf,
                         const BridgeCalLimits& limits = {});

// How a corrected point's sign is known.
enum class SignBasis : uint8_t {
  None,    // not established: no value
  Either,  // both candidates give the same Gamma within the noise
  SweepB,  // the sign check's sweep B picked it
  // The last sign check picked it, and the reading is still the one that
  // check read there
  LastCheck,
};

struct CorrectedPoint {
  // Gamma from the reading and from its conjugate; NaN where the
  // calibration has no terms.
  std::array<Complex, 2> candidates{Complex(kNaN, kNaN), Complex(kNaN, kNaN)};
  SignBasis basis = SignBasis::None;
  // Set only where the sign is established; never a guess.
  std::optional<Complex> gamma;
};

// What a sign check took at a point, for the sweeps after it: the reading
// as it is, its conjugate, either (both agreed), or nothing established.
enum class SignPick : int8_t { None = -1, AsRead = 0, Conjugate = 1, Either };
// Per point of a corrected sweep A, what its sign check took.
std::vector<SignPick> PicksOf(const std::vector<CorrectedPoint>& a);

// A device sweep corrected without a sign check: established only where
// both candidates agree. Points the calibration cannot use, or that lie at
// another frequency than the calibration's, are not established.
std::vector<CorrectedPoint> CorrectSweep(const BridgeCal& cal,
                                         const BridgeSweep& a,
                                         const BridgeCalLimits& limits = {});

// The sign check's two sweeps through the calibration: A of the device, B
// of the device behind a capacitor of seriesPf. Each candidate of A
// predicts B through the error box; the one that B matches is the device.
std::vector<CorrectedPoint> CorrectSigned(const BridgeCal& cal,
                                          const BridgeSweep& a,
                                          const BridgeSweep& b, double seriesPf,
                                          const BridgeCalLimits& limits = {});

// A sweep between sign checks: established where both candidates agree,
// or where `checked` (the last check's sweep A as the bridge read it) read
// the same within the noise at that point, and that check took a sign
// (`picks`): the device is still the one it checked.
std::vector<CorrectedPoint> CorrectFollowing(
    const BridgeCal& cal, const BridgeSweep& live, const BridgeSweep& checked,
    const std::vector<SignPick>& picks, const BridgeCalLimits& limits = {});

}  // namespace kx
