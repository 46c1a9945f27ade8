// SPDX-License-Identifier: GPL-3.0-or-later
#include "readouts/crystal_readouts.h"

#include <charconv>
#include <cmath>

#include "core/numbers.h"
#include "core/tr.h"
#include "measure/reflection.h"
#include "measure/result.h"

namespace kx {

namespace {

std::string WhyText(CrystalWhy why) {
  switch (why) {
    case CrystalWhy::Found:
      return {};
    case CrystalWhy::TooFewPoints:
      return Tr("Answers",
                "No value: the sweep has fewer than three measured points");
    case CrystalWhy::NoPeak:
      return Tr("Crystal",
                "No value: there is no transmission peak inside the sweep");
    case CrystalWhy::PeakOnEdge:
      return Tr("Crystal",
                "No value: the transmission peak lies on the edge of the "
                "sweep");
    case CrystalWhy::NarrowPeak:
      return Tr("Crystal",
                "No value: the peak is narrower than two points; narrow the "
                "span or raise the point count");
    case CrystalWhy::BadFit:
      return Tr("Crystal", "No value: no parabola fits the peak");
    case CrystalWhy::AboveThrough:
      return Tr("Crystal",
                "No value: the peak reads above the through; take a through "
                "reference");
    case CrystalWhy::NoImpedance:
      return Tr("Crystal",
                "No value: the reference impedance Z_value is not positive");
    case CrystalWhy::NotClear:
      return Tr("Crystal",
                "No value: no clear resonance; the peak stands no clear way "
                "above the rest of the trace and its noise, or no crystal's "
                "curve fits it");
    case CrystalWhy::NoParallel:
      return Tr("Crystal",
                "No value: the parallel resonance (the transmission minimum "
                "above fs) lies outside the sweep");
  }
  return {};
}

std::string Grouped(double v, const Locale& loc, const char* unit) {
  return FormatGrouped(v, loc) + unit;
}

}  // namespace

std::string FormatEngineering(double value, const std::string& unit,
                              const Locale& locale) {
  if (!std::isfinite(value) || value <= 0) return "---";
  static const char* const kPrefix[] = {"a", "f", "p", "n", "\u00b5",
                                        "m", "",  "k", "M", "G"};
  int e3 = static_cast<int>(std::floor(std::log10(value) / 3));
  e3 = e3 < -6 ? -6 : e3 > 3 ? 3 : e3;
  double mant = value / std::pow(10.0, 3 * e3);
  int decimals = mant >= 100 ? 1 : mant >= 10 ? 2 : 3;
  // 999.96 rounds to 1000.0: one prefix up.
  if (std::round(mant * std::pow(10.0, decimals)) >=
          1000 * std::pow(10.0, decimals) &&
      e3 < 3) {
    ++e3;
    mant /= 1000;
    decimals = 3;
  }
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, mant,
                           std::chars_format::fixed, decimals);
  std::string text(buf, res.ptr);
  for (char& c : text)
    if (c == '.') c = locale.decimal;
  return text + " " + kPrefix[e3 + 6] + unit;
}

CrystalSweep CrystalSweepOf(const Result& result, const CrystalReference& ref) {
  CrystalSweep x;
  for (size_t i = 0; i < result.points.size(); ++i) {
    const ResultPoint* p = result.At(static_cast<long>(i));
    if (p == nullptr) continue;
    double level = p->level;
    if (ref.Held()) level -= PointValue(ref.level, static_cast<int>(i));
    x.freq.push_back(p->freq);
    x.s21Db.push_back(level);
    // The phase only against a through: a path's own phase holds its
    // cables', and a tenth of a degree moves fs by some 30 Hz on a peak
    // 30 kHz wide, where a level off by as much moves only Rm.
    if (!ref.Held()) continue;
    x.phaseDeg.push_back(p->phaseDeg);
    x.throughPhaseDeg.push_back(PointValue(ref.phase, static_cast<int>(i)));
  }
  return x;
}

CrystalReadout CrystalReadoutOf(const CrystalFit& fit, bool referenceHeld,
                                const Locale& loc) {
  const std::string basis =
      referenceHeld
          ? Tr("Crystal", " (|S21| against the through reference)")
          : Tr("Crystal",
               " (no through reference: the level as shown is taken as |S21| "
               "in dB)");
  // In the frame's order, each with what it is and its text when found.
  const struct {
    const CrystalValue& value;
    std::string what;
    std::string text;
  } fields[kCrystalFields] = {
      {fit.fs,
       Tr("Crystal",
          "Series resonance fs of the motional branch: the crystal's circuit "
          "(Rm, Lm, Cm, with C0 across them) fitted to the trace"),
       Grouped(fit.fs.value, loc, " Hz")},
      {fit.rm, Tr("Crystal", "Motional resistance Rm, from the peak's height"),
       FormatEngineering(fit.rm.value, "\u03a9", loc)},
      {fit.lm, Tr("Crystal", "Motional inductance Lm, from the peak's width"),
       FormatEngineering(fit.lm.value, "H", loc)},
      {fit.cm,
       Tr("Crystal", "Motional capacitance Cm = 1 / ((2\u03c0 fs)\u00b2 Lm)"),
       FormatEngineering(fit.cm.value, "F", loc)},
      {fit.fp,
       Tr("Crystal",
          "Parallel resonance fp = fs \u221a(1 + Cm / C0), the transmission "
          "minimum above fs"),
       Grouped(fit.fp.value, loc, " Hz")},
      {fit.c0,
       Tr("Crystal",
          "Holder capacitance C0, from the levels off the peak and the notch "
          "at fp"),
       FormatEngineering(fit.c0.value, "F", loc)},
      {fit.q, Tr("Crystal", "Unloaded Q = 2\u03c0 fs Lm / Rm"),
       FormatGrouped(fit.q.value, loc)},
  };
  CrystalReadout r;
  static const char* const kNames[kCrystalFields] = {"fs", "Rm", "Lm", "Cm",
                                                     "fp", "C0", "Q"};
  std::string missing;
  for (int k = 0; k < kCrystalFields; ++k) {
    const auto& f = fields[k];
    auto& box = r.boxes[static_cast<size_t>(k)];
    box.tooltip = f.value.Found() ? f.what + basis : WhyText(f.value.why);
    box.text = f.value.Found() ? f.text : "---";
    // What "Add" appends: the values as shown, fs and fp in whole Hz as
    // their boxes give them, so the list's spread is the one read off the
    // boxes.
    const bool found =
        f.value.Found() && std::isfinite(f.value.value) && f.value.value > 0;
    double v = found ? f.value.value : std::nan("");
    if (found && (k == kCrystalFs || k == kCrystalFp)) v = std::round(v);
    r.shown.v[static_cast<size_t>(k)] = v;
    if (!found)
      missing += (missing.empty() ? "" : ", ") + std::string(kNames[k]);
  }
  r.addEnabled = missing.empty();
  r.addTooltip =
      missing.empty()
          ? Tr("Crystal", "Append these seven values to the crystal list")
          : Fill(Tr("Crystal", "Add needs all seven values; no value for %1"),
                 {missing});
  return r;
}

CrystalReference CrystalReferenceOf(const Result& result,
                                    const Calibration& cal) {
  CrystalReference r;
  const size_t n = result.points.size();
  std::vector<double> freq(n, std::nan("")), level(n, std::nan("")),
      phase(n, std::nan(""));
  for (size_t i = 0; i < n; ++i)
    if (const ResultPoint* p = result.At(static_cast<long>(i))) {
      freq[i] = p->freq;
      level[i] = p->level;
      phase[i] = p->phaseDeg;
    }
  const std::vector<double> through = SmoothThrough(freq, level);
  // The phase converter's step, degrees: where the through shows no noise,
  // its readings may sit on steps either side of the curve.
  const double step = std::fabs(double{cal.Adc_phres} * cal.PH_a);
  const std::vector<double> throughPhase = SmoothThrough(freq, phase, step);
  // The converter reads no phase below its floor, so a through of nearly
  // none (a wire) reads the mean of its noise cut off there, some 0.05
  // degree, however long it is averaged: that is taken as no phase, as its
  // hundredths of a degree would move fs by hertz on a wide peak.
  const double floor = PhaseDegOf(cal, 0);
  r.level.assign(n, 0.0f);
  r.phase.assign(n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    r.level[i] = StoreFloat(through[i]);
    r.phase[i] = StoreFloat(
        std::fabs(throughPhase[i] - floor) < step ? floor : throughPhase[i]);
  }
  if (result.sweep) {
    r.start = result.sweep->start;
    r.stop = result.sweep->stop;
    r.champ = result.sweep->champ;
  }
  return r;
}

bool CrystalReferenceStale(const CrystalReference& ref, float start, float stop,
                           int32_t champ) {
  return ref.Held() &&
         (ref.start != start || ref.stop != stop || ref.champ != champ);
}

}  // namespace kx
