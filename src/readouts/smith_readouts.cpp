// SPDX-License-Identifier: GPL-3.0-or-later
#include "readouts/smith_readouts.h"

#include <cmath>

#include "chart/smith.h"
#include "core/numbers.h"
#include "measure/matching.h"
#include "measure/sign_check.h"
#include "model/signed_sweep.h"

namespace kx {

const char* const kSmithPointAt = "Point at the trace to read its values.";

namespace {

constexpr const char* kNoCheck =
    "No sign check yet. The detector gives |X| but not its sign, so no trace "
    "is drawn rather than a guessed half. In Reflection mode press \"Sign "
    "check\u2026\" and follow its two steps.";

std::string Mhz(double hz, const Locale& loc) {
  return FormatUpTo(hz / 1e6, 6, loc) + " MHz";
}

std::string Ohms(double v, const Locale& loc) { return FormatHash2(v, loc); }

std::string ElementLine(const MatchElement& e, double freq, const Locale& loc) {
  if (!std::isfinite(e.x)) return "nothing";
  if (std::fabs(e.x) < 1e-9) return "a wire";
  return ElementText(e.x, freq, loc) + " (X " + (e.x > 0 ? "+" : "-") +
         Ohms(std::fabs(e.x), loc) + ")";
}

}  // namespace

SmithReadout SmithReadoutOf(const SignedSweep& s, long marker1, double zoom,
                            const Locale& loc) {
  SmithReadout r;
  const std::string zoomed =
      zoom > 1 ? " Zoomed " + FormatUpTo(zoom, 1, loc) +
                     " times: a double click shows the whole chart."
               : " The wheel zooms about the mouse.";
  if (!s.Held()) {
    r.help = kNoCheck;
    if (zoom > 1) r.help += zoomed;
    r.matchHead = "Needs a sign check.";
    return r;
  }
  if (s.corrected)
    r.help = "Signed sweep (cal) at Z0 = " + Ohms(s.z0, loc) +
             " ohm, corrected by the calibration: " + std::to_string(s.sure) +
             " points with their sign, " + std::to_string(s.unsure) +
             " not told (left out). Dashed circles: SWR 1.5 and 2." + zoomed;
  else
    r.help = "Signed sweep at Z0 = " + Ohms(s.z0, loc) +
             " ohm: " + std::to_string(s.sure) + " points sure, " +
             std::to_string(s.unsure) + " unsure (crosses, dashed), " +
             std::to_string(s.real) + " real. Dashed circles: SWR 1.5 and 2." +
             zoomed;
  const SignedPoint* p = marker1 >= 0 ? s.At(marker1) : nullptr;
  if (!p || !std::isfinite(p->x)) {
    r.matchHead = "Marker 1 is off or on a point not measured.";
    return r;
  }
  const double z0 = s.z0;
  r.matchHead = "At " + Mhz(p->freq, loc) + ": " + Ohms(p->r, loc) +
                (p->x < 0 ? " -j" : " +j") + Ohms(std::fabs(p->x), loc) +
                " ohm to " + Ohms(z0, loc) + " ohm.";
  if (p->state == SignState::Unsure)
    r.matchHead += " The sign is unsure here: the networks may be mirrored.";
  const std::vector<LNetwork> nets = MatchL(p->r, p->x, z0, p->freq);
  if (nets.empty()) {
    r.match.push_back("Already matched: no network needed.");
    return r;
  }
  for (const LNetwork& n : nets)
    r.match.push_back(
        n.shuntAtLoad
            ? "Across the load " + ElementLine(n.atLoad, p->freq, loc) +
                  ", then in series " + ElementLine(n.atSource, p->freq, loc)
            : "In series with the load " + ElementLine(n.atLoad, p->freq, loc) +
                  ", then across " + ElementLine(n.atSource, p->freq, loc));
  return r;
}

std::string SmithPointText(const SignedSweep& s, long i, const Locale& loc) {
  const SignedPoint* p = s.At(i);
  if (!p) return kSmithPointAt;
  const double g = std::abs(GammaOfZ(p->r, p->x, s.z0));
  const double swr = g < 1 ? (1 + g) / (1 - g) : INFINITY;
  return Mhz(p->freq, loc) + "\nZ = " + Ohms(p->r, loc) +
         (p->x < 0 ? " -j" : " +j") + Ohms(std::fabs(p->x), loc) + " ohm" +
         (p->state == SignState::Unsure ? " (sign unsure)" : "") + "\nSWR " +
         (std::isfinite(swr) ? FormatHash2(swr, loc) : "---");
}

}  // namespace kx
