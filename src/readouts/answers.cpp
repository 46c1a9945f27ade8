// SPDX-License-Identifier: GPL-3.0-or-later
#include "readouts/answers.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/numbers.h"
#include "core/tr.h"
#include "measure/antenna.h"
#include "measure/filter.h"
#include "measure/group_delay.h"
#include "measure/result.h"

namespace kx {

namespace {

// Turns the antenna and filter analyses of a sweep into box texts with tooltips. AntennaBoxesOf
// and FilterBoxesOf each run one analysis and pass its answers through Box, which gives either the
// value and its description or "---" and the reason. Callers format the number first, with its
// unit where the box shows one. AnswerFramesOf decides separately which frame is on show.
std::string Fixed(double v, int decimals, const Locale& loc) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed,
                           decimals);
  // to_chars writes a point whatever the C locale is, so swapping that one character is enough to
  // get the decimal mark asked for.
  std::string text(buf, res.ptr);
  for (char& c : text)
    if (c == '.') c = loc.decimal;
  return text;
}

// A box from an answer: its text, or "---" with the reason.
AnswerBox Box(const Answer& a, const std::string& text,
              const std::string& what) {
  // A found answer that is not finite counts as missing too; if it brings no reason of its own,
  // the tooltip falls back to "No value".
  const bool ok = a.Found() && std::isfinite(a.value);
  return {ok ? text : "---", ok              ? what
                             : a.why.empty() ? Tr("Answers", "No value")
                                             : a.why};
}

AnswerBox HzBox(const Answer& a, const Locale& loc, const std::string& what) {
  return Box(a, a.Found() ? FormatGrouped(a.value, loc) : "", what);
}

}  // namespace

AntennaBoxes AntennaBoxesOf(const Result& result, const Locale& loc) {
  const AntennaAnswers a = AnalyseAntenna(result);
  const std::string interp =
      Tr("Answers", ", interpolated between the two points either side (Hz)");
  AntennaBoxes b;
  // The edges and the bandwidth of one SWR level.
  const auto level = [&](const Edges& e, const char* swr, AnswerBox& lo,
                         AnswerBox& hi, AnswerBox& width) {
    lo = HzBox(e.lo, loc,
               Fill(Tr("Answers",
                       "Where the SWR rises through %1 below the best point"),
                    {swr}) +
                   interp);
    hi = HzBox(e.hi, loc,
               Fill(Tr("Answers",
                       "Where the SWR rises through %1 above the best point"),
                    {swr}) +
                   interp);
    width = HzBox(e.width, loc,
                  Fill(Tr("Answers",
                          "Bandwidth with an SWR below %1 round the best "
                          "point (Hz)"),
                       {swr}));
  };
  level(a.swr2, "2.0", b.swr2Lo, b.swr2Hi, b.swr2Bw);
  level(a.swr15, "1.5", b.swr15Lo, b.swr15Hi, b.swr15Bw);
  b.resF = HzBox(a.resFreq, loc,
                 Tr("Answers",
                    "Resonance: where |Xs| is least next to the best point, "
                    "refined between points (Hz). It is not the same point as "
                    "the best SWR, which marker 3 shows"));
  b.resR = Box(a.resRs,
               a.resRs.Found() ? Fixed(a.resRs.value, 1, loc) + " \u03a9" : "",
               Tr("Window", "Rs at the resonance"));
  return b;
}

std::string DelayText(double seconds, const Locale& loc) {
  const double ns = seconds * 1e9;
  if (!std::isfinite(ns)) return "---";
  // The unit by the value as rounded, so that none reads 1000.
  const double size = std::fabs(ns);
  // At one decimal 999.94 reads 999.9 ns, while 999.96 would read 1000.0, so from 999.95 on the
  // text becomes 1.000 µs. The limits below do the same for three decimals: 999999.5 ns becomes
  // 1.000 ms. The size is compared without its sign, so negative delays get the same units.
  if (size < 999.95) return Fixed(ns, 1, loc) + " ns";
  if (size < 999999.5) return Fixed(ns / 1e3, 3, loc) + " \u00b5s";
  if (size < 999999500) return Fixed(ns / 1e6, 3, loc) + " ms";
  return Fixed(ns / 1e9, 3, loc) + " s";
}

// The analysis gives the frequencies at which the two delay boxes then read `gd`: the centre for
// the delay, the -3 dB edges for the ripple. `gd` must therefore belong to the same sweep as
// `result`.
FilterBoxes FilterBoxesOf(const Result& result, const Calibration& cal,
                          const GroupDelay& gd, const Locale& loc) {
  const FilterAnswers a = AnalyseFilter(result, cal);
  const std::string basis =
      a.throughHeld
          ? Tr("Answers", " (against the through calibration)")
          : Tr("Answers", " (no through calibration held: the level as shown)");
  FilterBoxes b;
  b.il = Box(
      a.il, a.il.Found() ? Fixed(a.il.value, 2, loc) + " dB" : "",
      Tr("Answers", "Insertion loss at the highest peak of the sweep") + basis);
  b.f0 = HzBox(a.f0, loc,
               Tr("Answers", "Centre: the midpoint of the -3 dB edges (Hz)"));
  b.bw3 = HzBox(a.bw3.width, loc,
                Tr("Answers",
                   "-3 dB bandwidth round the highest peak, edges "
                   "interpolated between points (Hz)"));
  b.bw6 = HzBox(a.bw6.width, loc,
                Tr("Answers",
                   "-6 dB bandwidth round the highest peak, edges "
                   "interpolated between points (Hz)"));
  b.shape = Box(a.shape, a.shape.Found() ? Fixed(a.shape.value, 2, loc) : "",
                Tr("Answers",
                   "Shape factor: the -40 dB bandwidth over the "
                   "-6 dB bandwidth"));
  // Where the pass band has no centre or no edges, neither has its delay.
  const Answer at = a.f0.Found() ? GroupDelayAt(gd, a.f0.value) : a.f0;
  // Without a centre, `at` is the centre's own answer, so this tooltip gives the reason the centre
  // is missing.
  b.gd = Box(at, at.Found() ? DelayText(at.value, loc) : "",
             Tr("Answers",
                "Group delay at the centre, from the slope of the phase fitted "
                "over the points of the DELAY frame's aperture"));
  // The ripple needs both edges. A missing one takes the ripple's place as the answer, the lower
  // edge first, so that its reason reaches the tooltip.
  const Answer ripple =
      !a.bw3.lo.Found() ? a.bw3.lo
      : !a.bw3.hi.Found()
          ? a.bw3.hi
          : GroupDelayRipple(gd, a.bw3.lo.value, a.bw3.hi.value);
  b.gdRipple = Box(ripple, ripple.Found() ? DelayText(ripple.value, loc) : "",
                   Tr("Answers",
                      "Group delay ripple: its largest less its smallest "
                      "value across the -3 dB band"));
  return b;
}

AnswerFrames AnswerFramesOf(bool analyser, Mode mode, bool bestShown) {
  // The two modes exclude each other, so at most one frame shows, and none does when `analyser` is
  // false.
  return {analyser && mode == Mode::Reflection && bestShown,
          analyser && mode == Mode::Transmission};
}

}  // namespace kx
