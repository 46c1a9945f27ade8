// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/bridge_correction.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "core/tr.h"
#include "measure/reflection.h"

namespace kx {

namespace {

bool ReflectionMode(Mode m) {
  return m == Mode::Reflection || m == Mode::CableLoss ||
         m == Mode::CableLength;
}

bool SameFrame(const Sweep& a, const Sweep& b) {
  return a.start == b.start && a.stop == b.stop && a.champ == b.champ &&
         a.Size() == b.Size();
}

// A point's values from its corrected Gamma, in the one mapping's terms:
// the level as the detector's (minus the return loss), the full angle, the
// reflection held as its inverse at that angle, as every reader takes it
// (SWR, R and |X| come out the same either way), and R, |X|, SWR and |Z|
// at z0.
void SetCorrected(ResultPoint& p, Complex g, double z0) {
  const double mag = std::abs(g), angle = std::arg(g);
  p.level = p.levelRaw = 20 * std::log10(mag);
  p.phaseDeg = StoreFloat(angle * 180 / std::numbers::pi);
  PointResult& z = p.z;
  z.GammaMag = StoreFloat(1 / mag);
  z.GammaRe = StoreFloat(double{z.GammaMag} * std::cos(angle));
  z.GammaIm = StoreFloat(double{z.GammaMag} * std::sin(angle));
  SeriesRX(z0, g.real(), g.imag(), z.Rs, z.Xs);
  z.Swr = SwrOfGamma(z.GammaMag);
  z.Zmag = StoreFloat(std::hypot(double{z.Rs}, double{z.Xs}));
}

}  // namespace

bool Covers(const BridgeCorrection& c, const Sweep& s) {
  return c.cal != nullptr && s.path == 0 && ReflectionMode(s.mode) &&
         s.start == c.start && s.stop == c.stop && s.champ == c.champ &&
         s.Size() == c.cal->points.size();
}

Complex Extended(const BridgeCorrection& c, Complex g, double f) {
  if (c.portDelayS == 0) return g;
  // The line delays the wave there and back; the plane moves past it.
  return g * std::polar(1.0, 4 * std::numbers::pi * f * c.portDelayS);
}

std::shared_ptr<const CheckedSign> CheckThrough(const BridgeCorrection& c,
                                                const Result& a,
                                                const Result& b,
                                                double seriesPf) {
  if (!a.sweep || !b.sweep || !Covers(c, *a.sweep) ||
      !SameFrame(*a.sweep, *b.sweep))
    return nullptr;
  auto check = std::make_shared<CheckedSign>();
  check->a = a.sweep;
  check->reading = BridgeSweepOf(a);
  check->points = CorrectSigned(*c.cal, check->reading, BridgeSweepOf(b),
                                seriesPf, c.limits);
  check->picks = PicksOf(check->points);
  SignedSweep& s = check->signedSweep;
  s.start = a.sweep->start;
  s.stop = a.sweep->stop;
  s.champ = a.sweep->champ;
  s.seriesPf = seriesPf;
  s.z0 = c.cal->z0;
  s.a = a.sweep;
  s.corrected = true;
  s.points.resize(check->points.size());
  for (size_t i = 0; i < s.points.size(); ++i) {
    const ResultPoint* pa = a.At(static_cast<long>(i));
    const ResultPoint* pb = b.At(static_cast<long>(i));
    if (!pa || !pb) continue;
    const CorrectedPoint& q = check->points[i];
    if (!q.gamma) {
      ++s.unsure;  // measured, but no sign to give: not shown
      continue;
    }
    SignedPoint& p = s.points[i];
    p.valid = true;
    p.freq = pa->freq;
    const Complex g = Extended(c, *q.gamma, pa->freq);
    const Complex z = s.z0 * (1.0 + g) / (1.0 - g);
    p.r = z.real();
    p.x = z.imag();
    p.state = SignState::Sure;
    ++s.sure;
  }
  return check;
}

std::string CheckedSignSummary(const SignedSweep& s) {
  const int total = s.sure + s.unsure;
  if (total == 0)
    return Tr("Sign check", "No point was measured in both sweeps.");
  std::string text =
      Fill(Tr("Sign check",
              "Corrected by the calibration: %1 of %2 points with their sign"),
           {std::to_string(s.sure), std::to_string(total)});
  if (s.unsure > 0)
    text += Fill(Tr("Sign check", ", %1 not told (shown as ---)"),
                 {std::to_string(s.unsure)});
  text += ".";
  if (s.unsure * 10 >= total * 8) {
    text += " " + Tr("Sign check",
                     "The capacitor made almost no difference that the "
                     "calibration can tell: it is probably not in circuit, or "
                     "far larger than the load's |X| here.");
  } else if (s.unsure * 10 >= total) {
    text += " " + Tr("Sign check",
                     "Points are not told where the capacitor's reactance is "
                     "far above |Z|, or where the reading behind it lies at 0 "
                     "or 180 degrees; a capacitor whose reactance is near |X| "
                     "there tells more of them.");
  }
  return text;
}

Result Corrected(Result raw, const BridgeCorrection& c) {
  if (!raw.sweep || !Covers(c, *raw.sweep)) return raw;
  const BridgeCal& cal = *c.cal;
  std::vector<CorrectedPoint> own;
  const std::vector<CorrectedPoint>* pts = &own;
  if (c.check && c.check->a == raw.sweep) {
    pts = &c.check->points;
  } else {
    const BridgeSweep live = BridgeSweepOf(raw);
    own = c.check ? CorrectFollowing(cal, live, c.check->reading,
                                     c.check->picks, c.limits)
                  : CorrectSweep(cal, live, c.limits);
  }
  for (size_t i = 0; i < raw.points.size(); ++i) {
    ResultPoint& p = raw.points[i];
    if (!p.valid) continue;
    if (i < pts->size() && (*pts)[i].gamma) {
      SetCorrected(p, Extended(c, *(*pts)[i].gamma, p.freq), cal.z0);
    } else {
      // Measured, but without an established sign: no value. The point
      // keeps its frequency, which the readouts still name.
      const double f = p.freq;
      p = ResultPoint{};
      p.freq = f;
    }
  }
  raw.corrected = true;
  return raw;
}

}  // namespace kx
