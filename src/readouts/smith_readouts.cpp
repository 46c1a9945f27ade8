// SPDX-License-Identifier: GPL-3.0-or-later
#include "readouts/smith_readouts.h"

#include <cmath>

#include "chart/smith.h"
#include "core/numbers.h"
#include "core/tr.h"
#include "measure/matching.h"
#include "measure/sign_check.h"
#include "model/signed_sweep.h"

namespace kx {

// SmithPointText returns the same prompt for an index without a valid point, so a gap in the sweep
// reads like the mouse being off the trace.
std::string SmithPointAt() {
  return Tr("Smith chart", "Point at the trace to read its values.");
}

namespace {

// Six decimals of a megahertz reach down to a single hertz, so 7,012,345 Hz keeps its last digit
// as 7.012345 MHz.
std::string Mhz(double hz, const Locale& loc) {
  return FormatUpTo(hz / 1e6, 6, loc) + " MHz";
}

std::string Ohms(double v, const Locale& loc) { return FormatHash2(v, loc); }

// One arm of an L-network in words. The two limiting cases come first, so ElementText gets only a
// finite reactance that is clearly not zero.
std::string ElementLine(const MatchElement& e, double freq, const Locale& loc) {
  if (!std::isfinite(e.x)) return Tr("Smith chart", "nothing");
  // Below a billionth of an ohm the arm counts as a short. This also means the sign printed below
  // never stands before a zero reactance.
  if (std::fabs(e.x) < 1e-9) return Tr("Smith chart", "a wire");
  return ElementText(e.x, freq, loc) + " (X " + (e.x > 0 ? "+" : "-") +
         Ohms(std::fabs(e.x), loc) + ")";
}

}  // namespace

// Fills the texts from the top and returns early when there is no held sweep, no usable marker
// point or nothing to match; match stays empty in each of those cases, and matchHead says why in
// the first two.
SmithReadout SmithReadoutOf(const SignedSweep& s, long marker1, double zoom,
                            const Locale& loc) {
  SmithReadout r;
  const std::string zoomed =
      " " + (zoom > 1
                 ? Fill(Tr("Smith chart",
                           "Zoomed %1 times: a double click shows the whole "
                           "chart."),
                        {FormatUpTo(zoom, 1, loc)})
                 : Tr("Smith chart", "The wheel zooms about the mouse."));
  if (!s.Held()) {
    r.help = Tr("Smith chart",
                "No sign check yet. The detector gives |X| but not its sign, "
                "so no trace is drawn rather than a guessed half. In "
                "Reflection mode press \"Sign check\u2026\" and follow its "
                "steps.");
    // Without a sweep the wheel hint is dropped, but a chart already zoomed in still says how to
    // get back.
    if (zoom > 1) r.help += zoomed;
    r.matchHead = Tr("Smith chart", "Needs a sign check.");
    return r;
  }
  if (s.corrected)
    r.help = Fill(Tr("Smith chart",
                     "Signed sweep (cal) at Z0 = %1 \u03a9, corrected by the "
                     "calibration: %2 points with their sign, %3 not told "
                     "(left out). Dashed circles: SWR 1.5 and 2."),
                  {Ohms(s.z0, loc), std::to_string(s.sure),
                   std::to_string(s.unsure)}) +
             zoomed;
  else
    r.help = Fill(Tr("Smith chart",
                     "Signed sweep at Z0 = %1 \u03a9: %2 points sure, %3 "
                     "unsure (crosses, dashed), %4 real. Dashed circles: SWR "
                     "1.5 and 2."),
                  {Ohms(s.z0, loc), std::to_string(s.sure),
                   std::to_string(s.unsure), std::to_string(s.real)}) +
             zoomed;
  // A negative index means marker 1 is off and never reaches At. A point whose reactance is not
  // finite is treated like one that was not measured.
  const SignedPoint* p = marker1 >= 0 ? s.At(marker1) : nullptr;
  if (!p || !std::isfinite(p->x)) {
    r.matchHead =
        Tr("Smith chart", "Marker 1 is off or on a point not measured.");
    return r;
  }
  const double z0 = s.z0;
  // The sign goes into %3 and the magnitude into %4, so a reactance of -25 reads as "-j" followed
  // by 25; zero takes "+j".
  r.matchHead =
      Fill(Tr("Smith chart", "At %1: %2 %3%4 \u03a9 to %5 \u03a9."),
           {Mhz(p->freq, loc), Ohms(p->r, loc), p->x < 0 ? "-j" : "+j",
            Ohms(std::fabs(p->x), loc), Ohms(z0, loc)});
  // MatchL works from the signed reactance, so a wrong sign would give the networks of the
  // conjugate load.
  if (p->state == SignState::Unsure)
    r.matchHead += " " + Tr("Smith chart",
                            "The sign is unsure here: the networks may be "
                            "mirrored.");
  const std::vector<LNetwork> nets = MatchL(p->r, p->x, z0, p->freq);
  if (nets.empty()) {
    r.match.push_back(Tr("Smith chart", "Already matched: no network needed."));
    return r;
  }
  // Either wording names the element at the load first and the one at the source second, so the
  // argument order is the same for both.
  for (const LNetwork& n : nets)
    r.match.push_back(Fill(
        n.shuntAtLoad
            ? Tr("Smith chart", "Across the load %1, then in series %2")
            : Tr("Smith chart", "In series with the load %1, then across %2"),
        {ElementLine(n.atLoad, p->freq, loc),
         ElementLine(n.atSource, p->freq, loc)}));
  return r;
}

std::string SmithPointText(const SignedSweep& s, long i, const Locale& loc) {
  const SignedPoint* p = s.At(i);
  if (!p) return SmithPointAt();
  const double g = std::abs(GammaOfZ(p->r, p->x, s.z0));
  // A load of 100 ohms on Z0 = 50 has g = 1/3 and so an SWR of 2. From g = 1 up the formula would
  // divide by zero or turn negative; infinity stands in and shows as "---", as does a g that is no
  // number.
  const double swr = g < 1 ? (1 + g) / (1 - g) : INFINITY;
  return Mhz(p->freq, loc) + "\nZ = " + Ohms(p->r, loc) +
         (p->x < 0 ? " -j" : " +j") + Ohms(std::fabs(p->x), loc) + " \u03a9" +
         (p->state == SignState::Unsure
              ? " " + Tr("Smith chart", "(sign unsure)")
              : std::string()) +
         "\nSWR " + (std::isfinite(swr) ? FormatHash2(swr, loc) : "---");
}

}  // namespace kx
