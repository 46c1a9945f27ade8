// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/result.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/numbers.h"
#include "measure/bridge_correction.h"

namespace kx {

namespace {

// Asked once a tick of up to 32767 points: most often every value is the
// same as the first, which a block compare finds at memory speed.
bool AnyNonZero(const std::vector<float>& v) {
  // The lines below read v[0] and take size() - 1, so an empty array must leave here.
  if (v.empty()) return false;
  // The mask drops the sign bit, so -0.0 counts as zero, while a NaN counts as a value.
  if ((std::bit_cast<uint32_t>(v[0]) & 0x7fffffffu) != 0) return true;
  // The array is compared with itself moved on by one float. Equality means every element has the
  // bits of the first, which is known to be zero by now; a single element compares no bytes and
  // counts as equal.
  if (std::memcmp(v.data(), v.data() + 1, (v.size() - 1) * sizeof(float)) == 0)
    return false;
  // Reached when the bits differ somewhere, which may be no more than a mix of 0.0 and -0.0; the
  // comparison by value treats those as equal.
  return std::any_of(v.begin(), v.end(), [](float x) { return x != 0; });
}

}  // namespace

// The offset, the loop calibration and the bridge stay at their defaults (0, empty, null); a
// caller that needs them sets them afterwards, as ModeCalibration does with the offset.
Calibration DetectorCalibration(const Settings& s, float magOffset,
                                int16_t magSign, const Locale& loc) {
  Calibration c;
  c.Adc_magres = s.Adc_magres;
  c.RL_a = s.RL_a;
  c.RL_b = s.RL_b;
  c.Adc_phres = s.Adc_phres;
  c.PH_a = s.PH_a;
  c.PH_b = s.PH_b;
  c.R2d = s.R2d;
  c.Z_value = s.Z_value;
  c.VNA_type = s.VNA_type;
  c.MagOffset = magOffset;
  c.MagSign = magSign;
  c.locale = loc;
  return c;
}

bool DetectorSignOf(int16_t vnaType, DetectorSign& sign) {
  if (vnaType == 0) {
    sign = {0, 1};
    return true;
  }
  if (vnaType == 1) {
    sign = {-9.84f, -1};
    return true;
  }
  return false;
}

// Xtal shares the transmission offset; every other mode takes the reflection one.
float ModeOffsetDb(const Settings& s, Mode mode, const Locale& loc) {
  const bool through = mode == Mode::Transmission || mode == Mode::Xtal;
  const float setting =
      through ? s.RL_OFFSET_Transmission : s.RL_OFFSET_Reflection;
  return static_cast<float>(ParseDot(FormatLocale(setting, loc), loc));
}

Calibration ModeCalibration(const Settings& s, Mode mode, const Locale& loc) {
  // For an unknown VNA_type both constants stay 0. A MagSign of 0 then wipes out the reading in
  // LevelOf, and the level is just minus the offset.
  DetectorSign sign;
  DetectorSignOf(s.VNA_type, sign);
  Calibration c = DetectorCalibration(s, sign.magOffset, sign.magSign, loc);
  // The operator's box reads "0".
  c.offsetDb = ParseDot("0", loc) + ModeOffsetDb(s, mode, loc);
  return c;
}

// The empty array tells PointAt that the levels with and without the loop calibration are the
// same, so it works out one of them only.
std::vector<float> HeldLoopCal(const std::vector<float>& loopCal) {
  if (!AnyNonZero(loopCal)) return {};
  return loopCal;
}

double OffsetDb(const Calibration& cal, size_t i, bool withLoopCal) {
  double a = cal.offsetDb;
  // A point beyond the end of the loop calibration gets no correction.
  if (withLoopCal && i < cal.loopCal.size()) a += cal.loopCal[i];
  // The sum passes through its text form, as the box values do.
  return ParseDot(FormatLocale(a, cal.locale), cal.locale);
}

// If the scaled reading with RL_b comes to 10, variant 0 gives 10 - 30 = -20, and an offset of 2
// makes it -22. Variant 1 gives -(10 - 30 + 9.84) = 10.16, and 8.16 after the same offset.
double LevelOf(const Calibration& cal, float mag, size_t i, bool withLoopCal) {
  const double raw = (double{cal.Adc_magres} * mag * double{cal.RL_a} +
                      cal.RL_b - 30.0 - cal.MagOffset) *
                     cal.MagSign;
  return raw - OffsetDb(cal, i, withLoopCal);
}

double PhaseRadOf(const Calibration& cal, float ph) {
  // The phase the readouts show, in degrees with PH_b, over R2d: the
  // impedance results then follow the phase on show. A zero R2d (the
  // default of a file without the key) gives no finite phase; the readers
  // cope with that.
  return (double{cal.Adc_phres} * ph * double{cal.PH_a} + cal.PH_b) /
         double{cal.R2d};
}

float PhaseDegOf(const Calibration& cal, float ph) {
  return StoreFloat(double{cal.Adc_phres} * ph * double{cal.PH_a} + cal.PH_b);
}

// Each step reads the rounded floats of the step before, so Rs, Xs and SWR agree with the
// coefficient that is kept. A level of 20 dB at phase 0 gives GammaMag 0.1 and SWR 1.1 / 0.9 =
// 1.22, and with Z_value 50 an Rs of about 61.1.
PointResult PointOf(const Calibration& cal, double levelRaw, float ph) {
  PointResult r;
  r.GammaMag = GammaOfLevel(levelRaw);
  const double rad = PhaseRadOf(cal, ph);
  const float cosPh = StoreFloat(std::cos(rad));
  const float sinPh = StoreFloat(std::sin(rad));
  r.GammaRe = StoreFloat(double{r.GammaMag} * cosPh);
  r.GammaIm = StoreFloat(double{sinPh} * r.GammaMag);
  SeriesRX(cal.Z_value, r.GammaRe, r.GammaIm, r.Rs, r.Xs);
  r.Swr = SwrOfGamma(r.GammaMag);
  r.Zmag = StoreFloat(std::sqrt(double{r.Xs} * r.Xs + double{r.Rs} * r.Rs));
  return r;
}

namespace {

// The caller must have checked that point i was measured, because the result is marked valid
// whatever the arrays hold there.
ResultPoint PointAt(const Sweep& s, size_t i, const Calibration& cal) {
  ResultPoint p;
  p.valid = true;
  p.freq = s.freq[i];
  p.mag = s.mag[i];
  p.ph = s.ph[i];
  p.level = LevelOf(cal, p.mag, i, true);
  // Each LevelOf call formats and parses a text, so the second is made only when a loop
  // calibration can change the answer.
  p.levelRaw = cal.loopCal.empty() ? p.level : LevelOf(cal, p.mag, i, false);
  p.phaseDeg = PhaseDegOf(cal, p.ph);
  p.z = PointOf(cal, p.levelRaw, p.ph);
  return p;
}

// Whether a point's readings are those `p` was made of.
bool Same(const ResultPoint& p, const Sweep& s, size_t i) {
  // An invalid point was never computed and must not match. Comparing bits lets a NaN reading
  // match itself, where == would have it recomputed every time.
  return p.valid &&
         std::bit_cast<uint64_t>(p.freq) ==
             std::bit_cast<uint64_t>(s.freq[i]) &&
         std::bit_cast<uint32_t>(p.mag) == std::bit_cast<uint32_t>(s.mag[i]) &&
         std::bit_cast<uint32_t>(p.ph) == std::bit_cast<uint32_t>(s.ph[i]);
}

Result MeasureFrom(std::shared_ptr<const Sweep> sweep, const Calibration& cal,
                   const Result* before) {
  Result out;
  out.sweep = std::move(sweep);
  if (!out.sweep) return out;
  const Sweep& s = *out.sweep;
  out.points.resize(s.Size());
  // Without an earlier result kept is 0, and every measured point is computed.
  const size_t kept = before != nullptr ? before->points.size() : 0;
  for (size_t i = 0; i < s.Size(); ++i) {
    if (!s.Measured(i)) continue;
    if (i < kept && Same(before->points[i], s, i))
      out.points[i] = before->points[i];
    else
      out.points[i] = PointAt(s, i, cal);
  }
  return out;
}

}  // namespace

Result Measure(std::shared_ptr<const Sweep> sweep, const Calibration& cal) {
  if (cal.bridge) {
    // The raw mapping first; its points are what the bridge read.
    Calibration raw = cal;
    raw.bridge = nullptr;
    return Corrected(MeasureFrom(std::move(sweep), raw, nullptr), *cal.bridge);
  }
  return MeasureFrom(std::move(sweep), cal, nullptr);
}

// Nothing here compares cal with the calibration `before` was made under: after a change of
// calibration, matching readings would bring back the old levels.
Result Measure(std::shared_ptr<const Sweep> sweep, const Calibration& cal,
               const Result& before) {
  if (cal.bridge) return Measure(std::move(sweep), cal);
  return MeasureFrom(std::move(sweep), cal, &before);
}

Result Measure(std::shared_ptr<const Sweep> sweep, const Calibration& cal,
               Result&& before) {
  if (cal.bridge) return Measure(std::move(sweep), cal);
  Result out;
  out.sweep = std::move(sweep);
  if (!out.sweep) return out;
  const Sweep& s = *out.sweep;
  // `before` gives up its points and then its sweep, so it does not go on naming a sweep it has no
  // points for. The early returns above leave it untouched.
  out.points = std::move(before.points);
  before.sweep = nullptr;
  out.points.resize(s.Size());
  for (size_t i = 0; i < s.Size(); ++i) {
    ResultPoint& p = out.points[i];
    // The array taken over may hold a reading from the earlier sweep at this index, which must not
    // pass for one of this sweep.
    if (!s.Measured(i))
      p = ResultPoint{};
    else if (!Same(p, s, i))
      p = PointAt(s, i, cal);
  }
  return out;
}

std::shared_ptr<const Sweep> SweepInMode(std::shared_ptr<const Sweep> sweep,
                                         Mode mode) {
  if (!sweep || sweep->mode != mode) return nullptr;
  return sweep;
}

}  // namespace kx
