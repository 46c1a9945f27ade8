// SPDX-License-Identifier: GPL-3.0-or-later
// The traces on picGraph1 and the scale items the tick rewrites. All
// coordinates are the picture's twips, y downwards; W and H are read from
// the picture at the moment of use.
#include "chart/chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "chart/kept_colours.h"
#include "core/control.h"
#include "core/numbers.h"
#include "core/tr.h"
#include "measure/group_delay.h"
#include "measure/reflection.h"
#include "measure/result.h"
#include "model/app.h"

namespace kx {

namespace {

// A chain of segments through a trace's points. A point without a finite
// height is left out and the chain bridges it; Break starts the chain
// afresh, where the synthesiser could not make a point or a corrected
// point has no value.
class Chain {
 public:
  Chain(Drawing& d, int32_t colour, bool dashed, uint8_t pattern)
      : d_(d), colour_(colour), dashed_(dashed), pattern_(pattern) {}
  void To(double x, double y) {
    const float fx = StoreFloat(x), fy = StoreFloat(y);
    if (!std::isfinite(fx) || !std::isfinite(fy)) return;
    if (started_) d_.push_back({x_, y_, fx, fy, colour_, dashed_, pattern_});
    x_ = fx;
    y_ = fy;
    started_ = true;
  }
  void Break() { started_ = false; }

 private:
  Drawing& d_;
  int32_t colour_;
  bool dashed_;
  uint8_t pattern_;
  bool started_ = false;
  float x_ = 0, y_ = 0;
};

// One trace through every measured point of a result; `y` maps a point to
// its height.
template <class Y>
void DrawTrace(Drawing& d, const ChartView& v, const Result& r, int32_t colour,
               bool dashed, Y&& y, uint8_t pattern = kDashGrid) {
  if (!r.sweep) return;
  Chain chain(d, colour, dashed, pattern);
  const Sweep& s = *r.sweep;
  for (size_t i = 0; i < r.points.size(); ++i) {
    if ((i < s.Size() && s.measured[i] == kCannotMake) ||
        static_cast<long>(i) == s.joinedAt)
      chain.Break();
    const ResultPoint* p = r.At(static_cast<long>(i));
    // A corrected point measured without an established sign has no value:
    // a gap, not a line to the next one that has.
    if (p == nullptr && r.corrected && s.Measured(i)) chain.Break();
    if (p == nullptr) continue;
    chain.To(FreqX(v, r, p->freq), y(*p));
  }
}

// A reference's trace: its points within the result's limits, each at its
// own frequency; the chain breaks where points lie outside.
template <class Y>
void ReferenceLine(Drawing& d, const ChartView& v, const Result& r,
                   const ReferenceTrace& ref, int32_t colour, uint8_t pattern,
                   Y&& y) {
  if (!r.sweep) return;
  const double lo = std::min(r.sweep->start, r.sweep->stop);
  const double hi = std::max(r.sweep->start, r.sweep->stop);
  Chain chain(d, colour, true, pattern);
  for (size_t i = 0; i < ref.freq.size() && i < ref.level.size(); ++i) {
    const double f = ref.freq[i];
    if (!(f >= lo && f <= hi)) {
      chain.Break();
      continue;
    }
    chain.To(FreqX(v, r, f), y(ref.level[i]));
  }
}

// Whether any point of a reference lies within the limits.
bool AnyWithin(const ReferenceTrace& ref, double start, double stop) {
  const double lo = std::min(start, stop), hi = std::max(start, stop);
  for (double f : ref.freq)
    if (f >= lo && f <= hi) return true;
  return false;
}

}  // namespace

ChartView ViewOf(const MainForm& f, const Settings& s, const ChartState& c) {
  ChartView v;
  v.W = f.picGraph1.width;
  v.H = f.picGraph1.height;
  v.rlScale = c.RLScale == 0 ? 1 : c.RLScale;
  v.swrTop = c.choices.swrTop;
  v.ph = f.chkPH.Checked();
  v.rl = f.chkRL.Checked();
  v.z = f.chkZ.Checked();
  v.xs = f.chkXS.Checked();
  v.rs = f.chkRS.Checked();
  v.swr = f.chkSWR.Checked();
  v.phColour = App::Colour(s.colorS1);
  v.rlColour = App::Colour(s.colorS2);
  v.xsColour = App::Colour(s.colorS3);
  v.rsColour = App::Colour(s.colorS4);
  v.zColour = App::Colour(s.colorS5);
  v.swrColour = App::Colour(s.colorS6);
  v.kept = KeptColoursOn(f.picGraph1.backColor);
  v.gd = f.chkGD.Checked() && f.fraGD.visible;
  v.gdColour = GroupDelayColourOn(f.picGraph1.backColor);
  v.gdAperture = c.gdAperture;
  return v;
}

double LevelY(const ChartView& v, double levelDb) {
  // The level the readouts show, at H/30 per dB: the designed 126.5 twips.
  return -levelDb * v.H / 30 / v.rlScale;
}
double PhaseY(const ChartView& v, double degrees) {
  return v.H * degrees / 180;
}
double SwrY(const ChartView& v, double swr) {
  if (v.swrTop <= 1 || v.swrTop == 10) return v.H - v.H * swr / 10;
  return v.H - v.H * (swr - 1) / (v.swrTop - 1);
}
double OhmY(const ChartView& v, double ohm) { return v.H * ohm / 300; }
double GroupDelayY(const ChartView& v, double seconds) {
  if (!(v.gdTopNs > 0)) return std::numeric_limits<double>::quiet_NaN();
  return v.H - v.H * seconds * 1e9 / v.gdTopNs;
}

int32_t GroupDelayColourOn(int32_t background) {
  // Salmon on a dark chart, brown on a light one (see KeptColoursOn).
  return KeptColoursOn(background).memory == 0xE0E0E0 ? 0x7AA0FF : 0x205090;
}

double GroupDelayTopNs(const std::vector<double>& seconds) {
  double most = 0;
  for (double s : seconds)
    if (std::isfinite(s)) most = std::max(most, s * 1e9);
  if (!(most > 0)) return 1;
  const double decade = std::pow(10.0, std::floor(std::log10(most)));
  for (double m : {1.0, 2.0, 4.0, 6.0, 8.0, 10.0})
    if (m * decade >= most) return m * decade;
  return 10 * decade;
}

double FreqX(const ChartView& v, const Result& r, double freqHz) {
  if (!r.sweep) return std::numeric_limits<double>::quiet_NaN();
  const double start = r.sweep->start, stop = r.sweep->stop;
  if (stop == start) return std::numeric_limits<double>::quiet_NaN();
  return v.W * (freqHz - start) / (stop - start);
}

Drawing MemoryTraces(const ChartView& v, const Result& memory) {
  // A kept sweep lies under everything measured now, in a colour of its own
  // with a dash no grid line has.
  Drawing d;
  if (v.rl)
    DrawTrace(
        d, v, memory, v.kept.memory, true,
        [&](const ResultPoint& p) { return LevelY(v, p.level); }, kDashMemory);
  if (v.swr)
    DrawTrace(
        d, v, memory, v.kept.memory, true,
        [&](const ResultPoint& p) { return SwrY(v, p.z.Swr); }, kDashMemory);
  return d;
}

void DrawTraces(Control& pic, const ChartView& v, const Result& result,
                const Result* memory,
                const std::vector<ReferenceTrace>* references,
                const GroupDelay* groupDelay) {
  DrawTraces(pic, v, result,
             memory != nullptr ? MemoryTraces(v, *memory) : Drawing{},
             references, groupDelay);
}

void DrawTraces(Control& pic, const ChartView& v, const Result& result,
                const Drawing& memoryTraces,
                const std::vector<ReferenceTrace>* references,
                const GroupDelay* groupDelay) {
  // Only the drawing goes: grid and marker lines are controls of their own.
  ClearPicture(pic);
  // Into an empty drawing the memory's segments make the same chains as
  // drawn one by one.
  pic.drawing = memoryTraces;
  Drawing& d = pic.drawing;
  if (references != nullptr) {
    for (size_t k = 0; k < references->size() && k < kMaxReferences; ++k) {
      const ReferenceTrace& ref = (*references)[k];
      const auto pattern = static_cast<uint8_t>(kDashReference + k);
      const int32_t colour = v.kept.references[k];
      if (v.rl)
        ReferenceLine(d, v, result, ref, colour, pattern,
                      [&](double level) { return LevelY(v, level); });
      if (v.swr && ref.reflection)
        ReferenceLine(d, v, result, ref, colour, pattern, [&](double level) {
          return SwrY(v, SwrOfGamma(GammaOfLevel(level)));
        });
    }
  }
  if (v.ph)
    DrawTrace(d, v, result, v.phColour, false, [&](const ResultPoint& p) {
      // A corrected angle has its sign; the axis holds its size.
      return PhaseY(v, result.corrected ? std::fabs(p.phaseDeg) : p.phaseDeg);
    });
  if (v.rl)
    DrawTrace(d, v, result, v.rlColour, false,
              [&](const ResultPoint& p) { return LevelY(v, p.level); });
  if (v.z)
    DrawTrace(d, v, result, v.zColour, false,
              [&](const ResultPoint& p) { return OhmY(v, p.z.Zmag); });
  if (v.xs)
    DrawTrace(d, v, result, v.xsColour, false,
              [&](const ResultPoint& p) { return OhmY(v, p.z.Xs); });
  if (v.rs)
    DrawTrace(d, v, result, v.rsColour, false,
              [&](const ResultPoint& p) { return OhmY(v, p.z.Rs); });
  if (v.swr)
    DrawTrace(d, v, result, v.swrColour, false,
              [&](const ResultPoint& p) { return SwrY(v, p.z.Swr); });
  if (v.gd && groupDelay != nullptr && result.sweep) {
    Chain chain(d, v.gdColour, false, kDashGrid);
    const Sweep& s = *result.sweep;
    const std::vector<double>& gd = groupDelay->seconds;
    for (size_t i = 0; i < result.points.size() && i < gd.size(); ++i) {
      if ((i < s.Size() && s.measured[i] == kCannotMake) ||
          static_cast<long>(i) == s.joinedAt)
        chain.Break();
      const ResultPoint* p = result.At(static_cast<long>(i));
      if (p == nullptr) continue;
      if (!std::isfinite(gd[i])) {
        chain.Break();
        continue;
      }
      chain.To(FreqX(v, result, p->freq), GroupDelayY(v, gd[i]));
    }
  }
}

void UpdateGroupDelayScale(MainForm& f, bool on, double topNs,
                           const Locale& loc) {
  Control* labels[] = {&f.lbl0ohm2, &f.lbl75ohm2, &f.lbl150ohm2, &f.lbl225ohm2,
                       &f.lbl300ohm2};
  if (!on) {
    if (f.lblPH_XRZ.caption == "X-R-Z") return;
    static const char* const kOhms[] = {"0 \u03a9", "75 \u03a9", "150 \u03a9",
                                        "225 \u03a9", "300 \u03a9"};
    for (size_t k = 0; k < std::size(labels); ++k)
      labels[k]->caption = kOhms[k];
    f.lbl50ohm.caption = "50 \u03a9";
    f.lblPH_XRZ.caption = "X-R-Z";
    f.Line50ohm.visible = f.lbl50ohm.visible;
    return;
  }
  // Microseconds where nanoseconds would need more digits than the labels
  // hold.
  const bool us = topNs >= 10000;
  const double top = us ? topNs / 1000 : topNs;
  for (size_t k = 0; k < std::size(labels); ++k)
    labels[k]->caption =
        FormatUpTo(top * static_cast<double>(4 - k) / 4, 3, loc);
  f.lbl50ohm.caption = "";
  f.lblPH_XRZ.caption = us ? Tr("Chart", "GD \u00b5s") : Tr("Chart", "GD ns");
  f.Line50ohm.visible = false;
}

void UpdateSwrScale(MainForm& f, int swrTop) {
  const double T = f.picGraph1.top, H = f.picGraph1.height;
  auto top = [&](Control& c, double y) { c.top = static_cast<float>(y); };
  auto level = [&](Control& line, double y) {
    line.y1 = line.y2 = static_cast<float>(y);
  };
  if (swrTop != 3 && swrTop != 2) {
    f.lblswr10.caption = "10.0";
    f.lblswr75.caption = "--- 7.5";
    f.lblswr50.caption = "--- 5.0";
    f.lblswr30.caption = "--- 3.0";
    f.lblswr15.caption = "--- 1.5";
    f.lblswr1.caption = "1.0";
    top(f.lblswr10, T - 130);
    top(f.lblswr75, T + H / 4 - 100);
    top(f.lblswr50, T + 2 * H / 4 - 100);
    top(f.lblswr30, T + 7 * H / 10 - 100);
    top(f.lblswr15, T + H * 0.85f - 100);
    // SWR 1 stands a tenth of the height above the bottom, where SWR 0 is.
    top(f.lblswr1, T + 9 * H / 10 - 100);
    level(f.linSWR15, H * 0.85f);
    level(f.linSWR30, H * 0.7f);
    return;
  }
  ChartView v;
  v.H = H;
  v.swrTop = swrTop;
  const bool three = swrTop == 3;
  // The labels keep their order from the top; the one left over is blank.
  struct Mark {
    Control* label;
    const char* caption;
    double swr;
  };
  const Mark marks[] = {
      {&f.lblswr10, three ? "3.0" : "2.0", three ? 3.0 : 2.0},
      {&f.lblswr75, three ? "--- 2.5" : "--- 1.75", three ? 2.5 : 1.75},
      {&f.lblswr50, three ? "--- 2.0" : "--- 1.5", three ? 2.0 : 1.5},
      {&f.lblswr30, "", three ? 2.0 : 1.5},
      {&f.lblswr15, three ? "--- 1.5" : "--- 1.25", three ? 1.5 : 1.25},
      {&f.lblswr1, "1.0", 1.0},
  };
  for (const Mark& m : marks) {
    m.label->caption = m.caption;
    top(*m.label, T + SwrY(v, m.swr) - 100);
  }
  top(f.lblswr10, T - 130);
  level(f.linSWR30, SwrY(v, three ? 2.0 : 1.5));
  level(f.linSWR15, SwrY(v, three ? 1.5 : 1.25));
}

std::vector<LegendEntry> LegendOf(const MainForm& f, const ChartView& v,
                                  const ChartState& c, bool generator,
                                  double start, double stop) {
  // A switch's caption, blanks at its ends dropped.
  auto name = [](const Control& label) {
    const std::string& c = label.caption;
    const size_t b = c.find_first_not_of(' ');
    if (b == std::string::npos) return std::string();
    return c.substr(b, c.find_last_not_of(' ') - b + 1);
  };
  std::vector<LegendEntry> out;
  auto add = [&](bool on, const Control& label, int32_t colour) {
    if (on) out.push_back({name(label), colour, false, kDashGrid});
  };
  add(v.swr, f.lblSWR, v.swrColour);
  add(v.z, f.lblZ, v.zColour);
  add(v.rl, f.lblRL, v.rlColour);
  add(v.ph, f.lblPH, v.phColour);
  add(v.rs, f.lblRS, v.rsColour);
  add(v.xs, f.lblXS, v.xsColour);
  // Its unit stands on its scale, which turns to us for long delays.
  if (v.gd)
    out.push_back({Tr("Chart", "Group delay"), v.gdColour, false, kDashGrid});
  if (c.memory.held && c.memory.sweep && !generator) {
    if (v.rl)
      out.push_back({Fill(Tr("Chart", "Memory %1"), {name(f.lblRL)}),
                     v.kept.memory, true, kDashMemory});
    if (v.swr)
      out.push_back({Fill(Tr("Chart", "Memory %1"), {name(f.lblSWR)}),
                     v.kept.memory, true, kDashMemory});
  }
  if (generator) return out;
  for (size_t k = 0; k < c.references.size() && k < kMaxReferences; ++k) {
    const ReferenceTrace& ref = c.references[k];
    std::string text = ref.name;
    if (!AnyWithin(ref, start, stop))
      text += " " + Tr("Chart", "(no point in this sweep)");
    out.push_back({text, v.kept.references[k], true,
                   static_cast<uint8_t>(kDashReference + k)});
  }
  return out;
}

void UpdateLevelScale(MainForm& f, ChartState& c) {
  const double H = f.picGraph1.height;
  const double top = f.picGraph1.top;
  auto level = [](Control& line, float y) { line.y1 = line.y2 = y; };
  if (f.chkRLx2.Checked()) {
    f.lbl3db.caption = " 3dB";
    f.lbl3db.top = static_cast<float>(H / 20 + top - 100);
    f.lbl10dB.caption = "20dB";
    f.lbl20dB.caption = "40dB";
    f.lbl30dB.caption = "60dB";
    level(f.linRL3db, 195);
    level(f.LineRL1, 705);
    c.RLScale = 2;
  } else {
    // lbl3db keeps whatever caption it had.
    f.lbl3db.top = static_cast<float>(H / 10 + top - 100);
    f.lbl10dB.caption = "10dB";
    f.lbl20dB.caption = "20dB";
    f.lbl30dB.caption = "30dB";
    level(f.linRL3db, 390);
    level(f.LineRL1, 900);
    c.RLScale = 1;
  }
}

void UpdateFrequencyAxis(MainForm& f, const Locale& loc, float startHz,
                         float stopHz) {
  constexpr int n = MainForm::kFreqDivisions;
  const double start = startHz / 1e6, stop = stopHz / 1e6;
  const double step = (stop - start) / n;
  // The limits as the limit boxes show them; the divisions with two
  // decimals more than the division's size needs, so that neighbours differ
  // and a label is off its line by at most a 200th of a division; 1 Hz at
  // most.
  int decimals = 6;
  if (std::abs(step) > 0 && std::isfinite(step))
    decimals = std::clamp(
        static_cast<int>(std::ceil(-std::log10(std::abs(step)))) + 2, 0, 6);
  f.lblFreq[0].caption = FormatLocale(static_cast<float>(start), loc);
  for (int k = 1; k < n; ++k)
    f.lblFreq[k].caption = FormatUpTo(start + step * k, decimals, loc);
  f.lblFreq[n].caption = FormatLocale(static_cast<float>(stop), loc) + " MHz";
}

void UpdateGridVisibility(MainForm& f) {
  const bool rl = f.chkRL.Checked();
  f.linRL3db.visible = rl;
  f.lin10dB.visible = rl;
  f.lin20dB.visible = rl;
  const bool swr = f.chkSWR.Checked();
  f.linSWR15.visible = swr;
  f.linSWR30.visible = swr;
  const bool ref = f.chk50Ref.Checked();
  f.lin50ohm.visible = ref;
  const int32_t mark = ref ? kRed : kBlack;
  f.lbl50ohm.foreColor = mark;
  f.Line50ohm.borderColor = mark;
}

}  // namespace kx
