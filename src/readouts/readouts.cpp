// SPDX-License-Identifier: GPL-3.0-or-later
// The readouts of the three markers. From the reflection magnitude on, they
// work from the texts the boxes show, so every value agrees with the rounded
// figures on the screen.
//
// A value without a finite result (a level and phase that put the reflection
// coefficient exactly on 1, a text that reads as no number, a frequency or
// reactance of 0 under a division, a zero R2d) shows as "---" in its box and
// in every box computed from it, the same for all markers; nothing stops.
#include "readouts/readouts.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/control.h"
#include "core/numbers.h"
#include "core/tr.h"
#include "measure/cable.h"
#include "measure/resonance.h"
#include "measure/result.h"

namespace kx {
namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// A readout text read back as a number; a text that is no number gives no
// value, which formats as "---" again.
double Read(const std::string& text, const Locale& loc) {
  const auto v = ParseLocale(text, loc);
  return v ? *v : kNoValue;
}

// a / b, or no value where b is 0.
double Quot(double a, double b) { return b == 0 ? kNoValue : a / b; }

// A whole number of double as a point index, saturated to the 32-bit range;
// no value counts as point 0.
int32_t ToIndex(double v) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (v >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(v);
}

// The frequency a point was measured at; no value where it was not. A
// corrected point without a value was measured: its frequency stands.
double FreqAt(const Result& result, long i) {
  const ResultPoint* p = result.At(i);
  if (p) return p->freq;
  if (result.corrected && i >= 0 &&
      static_cast<size_t>(i) < result.points.size())
    return result.points[static_cast<size_t>(i)].freq;
  return kNoValue;
}

int32_t TextColour(bool on) { return on ? kBlack : kWhite; }

}  // namespace

int32_t LinePoint(float x1, float width, int32_t champ, int16_t step,
                  bool clamp) {
  const double w = width;
  int32_t p = ToIndex(RoundEven(Quot(champ, w) * x1));
  p = ToIndex(RoundEven(Quot(p, step)) * step);
  if (clamp) {
    if (p < step) p = step;
    if (p > champ) p = champ;
  }
  return p;
}

CableLossReadout ReadCableLoss(const Result& result, int32_t mkr1, int32_t mkr2,
                               const Locale& loc) {
  const CableLoss loss = CableLossAt(result, mkr1, mkr2);
  CableLossReadout r;
  r.m1 = loss.m1;
  r.min = FormatHash2(loss.m1, loc);
  r.m2 = loss.m2;
  r.max = FormatHash2(loss.m2, loc);
  r.avg = FormatHash2(loss.avg, loc);
  return r;
}

BandwidthQReadout ReadBandwidthQ(const Result& result, int32_t mkr1,
                                 int32_t mkr2, const Locale& loc) {
  const BandQ bq = BandwidthQ(FreqAt(result, mkr1), FreqAt(result, mkr2));
  BandwidthQReadout r;
  r.bandwidth = bq.bandwidth;
  r.bandwidthText = FormatGrouped(bq.bandwidth, loc);
  r.qText = FormatGrouped(bq.q, loc);
  return r;
}

CableLengthReadout ReadCableLength(double bandwidth, const std::string& vfText,
                                   int16_t pll, const Locale& loc) {
  CableLengthReadout r;
  r.velFactor = StoreFloat(ParseDot(vfText, loc));
  r.metres = FormatFixed(CableLengthMetres(bandwidth, r.velFactor, pll), loc);
  return r;
}

MarkerReadouts ReadMarkers(const Result& result, const ReadoutInputs& in) {
  MarkerReadouts out;
  const Locale& loc = in.locale;
  auto& m = out.marker;

  // A point this sweep did not measure has no reading: "---" from here on.
  for (size_t k = 0; k < m.size(); ++k) {
    const ResultPoint* p = result.At(in.point[k]);
    m[k].ph = FormatHash2(p ? p->phaseDeg : kNoValue, loc);
  }
  for (size_t k = 0; k < m.size(); ++k) {
    const ResultPoint* p = result.At(in.point[k]);
    m[k].rl = FormatHash2(p ? p->level : kNoValue, loc);
  }
  for (size_t k = 0; k < m.size(); ++k)
    m[k].freq = FormatGrouped(FreqAt(result, in.point[k]), loc);

  out.loss = ReadCableLoss(result, in.point[0], in.point[1], loc);
  out.bandQ = ReadBandwidthQ(result, in.point[0], in.point[1], loc);
  out.length = ReadCableLength(out.bandQ.bandwidth, in.vfText, in.DDS_PLL, loc);

  // From here on the shown texts are the input.
  for (MarkerReadout& r : m)
    r.gamma = StoreFloat(Quot(1, std::pow(10.0, Read(r.rl, loc) / 20)));

  for (MarkerReadout& r : m) {
    const double ph = Quot(Read(r.ph, loc), in.R2d);
    const float cosPh = StoreFloat(std::cos(ph));
    const float sinPh = StoreFloat(std::sin(ph));
    const double gr = double{r.gamma} * cosPh;
    const double gi = double{r.gamma} * sinPh;
    // d is 0 for a reflection coefficient of exactly 1 (level and phase
    // texts both 0): no value rather than a division by zero.
    const double d = (1 - gr) * (1 - gr) + gi * gi;
    // The 0.01 keeps the reactance text from being 0.
    r.xs = FormatHash2(std::fabs(Quot(2 * gi, d) * in.Z_value) + 0.01, loc);
    r.rs = FormatHash2(std::fabs(Quot(1 - gr * gr - gi * gi, d) * in.Z_value),
                       loc);
  }

  // The guard is written in the locale's own form so that it reads back as
  // 0.0001 Hz under every locale.
  for (MarkerReadout& r : m)
    if (r.freq == "0") r.freq = FormatLocale(0.0001, loc);

  for (size_t k = 0; k < 2; ++k) {  // marker 3 has no L or C
    MarkerReadout& r = m[k];
    const double fr = Read(r.freq, loc);
    const double x = Read(r.xs, loc);
    // 6.28 is the constant the readouts have always used.
    const double uh = Quot(x, fr * 6.28) * 1e6;
    const double pf = 1e12 * Quot(1, fr * (x * 6.28));
    // Read back from the two-decimal text, as shown.
    r.uh = StoreFloat(Read(FormatHash2(uh, loc), loc));
    r.pf = StoreFloat(Read(FormatHash2(pf, loc), loc));
  }

  // The 1.001 keeps a level of 0 dB from dividing by zero.
  for (MarkerReadout& r : m)
    r.swr = FormatHash2(
        std::fabs(Quot(double{r.gamma} + 1, 1.001 - double{r.gamma})), loc);

  for (MarkerReadout& r : m) {
    const double rs = Read(r.rs, loc);
    const double xs = Read(r.xs, loc);
    r.z = FormatHash2(std::sqrt(rs * rs + xs * xs), loc);
  }

  // A trace switched off hides its column's values as white on white;
  // "Full" shows them all.
  for (MarkerReadout& r : m) {
    r.swrColour = TextColour(in.full || in.swr);
    r.zColour = TextColour(in.full || in.z);
    r.rlColour = TextColour(in.full || in.rl);
    r.phColour = TextColour(in.full || in.ph);
    r.rsColour = TextColour(in.full || in.rs);
    r.xsColour = TextColour(in.full || in.xs);
  }

  out.dataReadout = in.bestShown || in.mkr2 || in.mkr1;
  out.bandwidthFrame = !in.cableLength && in.mkr1 && in.mkr2;

  out.lcShown = in.lc;
  if (in.lc) {
    // The detector gives no sign: an inductor shows less capacitance at the
    // higher frequency of marker 2, a capacitor the same at both.
    const double pf2 = ParseDot(FormatLocale(m[1].pf, loc), loc);
    const double pf1 = ParseDot(FormatLocale(m[0].pf, loc), loc);
    const bool inductive = pf2 < pf1;
    out.xsHeading = inductive ? "| Xs | +j" : "| Xs | -j";
    out.lcHeading =
        inductive ? Tr("Window", "Xl to \u00b5H") : Tr("Window", "Xc to pF");
    out.xsHeadingColour = out.lcHeadingColour = inductive ? kRed : kBlue;
    out.lc1 = FormatLocale(inductive ? m[0].uh : m[0].pf, loc);
    out.lc2 = FormatLocale(inductive ? m[1].uh : m[1].pf, loc);
  } else {
    out.xsHeading = "| Xs |";
    out.xsHeadingColour = in.xsColour;
  }

  out.bestRow = in.bestShown;
  return out;
}

}  // namespace kx
