// SPDX-License-Identifier: GPL-3.0-or-later
#include "readouts/tdr_readouts.h"

#include <cmath>

#include "core/numbers.h"

namespace kx {

namespace {

std::string Metres(double m, const Locale& loc) {
  return FormatUpTo(m, m < 100 ? 2 : 1, loc) + " m";
}

// Two decimals always, so that the table's column lines up.
std::string Db(double db, const Locale& loc) { return FormatFixed(db, loc); }

std::string Ohm(double ohm, const Locale& loc) {
  if (std::isinf(ohm)) return "open";
  if (!std::isfinite(ohm)) return "---";
  return FormatUpTo(ohm, 1, loc) + " ohm";
}

}  // namespace

std::string TdrWindowName(TdrWindow window) {
  switch (window) {
    case TdrWindow::Rectangular:
      return "rectangular";
    case TdrWindow::Hann:
      return "Hann";
    case TdrWindow::Kaiser6:
      break;
  }
  return "Kaiser \u03b2 6";
}

TdrTexts TdrTextsOf(const TimeResponse& r, TdrWindow window, TdrCurve view,
                    const std::vector<TdrFault>& faults, bool harmonic,
                    double cursorM, const Locale& loc) {
  TdrTexts t;
  if (r.outcome != TdrOutcome::Done) {
    t.help = TdrOutcomeText(r.outcome);
    if (r.outcome == TdrOutcome::NotSigned)
      t.help +=
          " In Reflection mode press \"Sign check\u2026\" and follow its two "
          "steps; the sweep it signs is shown here.";
    return t;
  }
  t.help = r.mode == TdrMode::LowPass
               ? "Low pass, \u0393 at DC " + FormatUpTo(r.dcGamma, 3, loc) +
                     " from the lowest points."
               : "Band pass: a lone fault peaks at its return loss.";
  if (r.bridged > 0)
    t.help += " " + std::to_string(r.bridged) +
              (r.bridged == 1 ? " point" : " points") +
              " without a sign bridged.";
  if (!harmonic)
    t.help +=
        " Low pass needs a harmonic grid: press \"Harmonic grid\" and sign "
        "again.";
  t.help += " Click the chart to move the cursor.";
  t.range = "Range without aliasing: " + Metres(r.rangeM, loc);
  t.resolution = "Resolution (" + TdrWindowName(window) +
                 "): " + Metres(r.resolutionM, loc);
  TdrValue at = TdrValueAt(r, cursorM);
  // On a fault of the table it reads the peak as the table does, placed
  // between the grid's points rather than along the line joining them.
  for (const TdrFault& f : faults)
    if (f.distanceM == cursorM) at.db = f.db;
  if (std::isfinite(cursorM)) {
    t.cursor = "Cursor at " + Metres(cursorM, loc) + ": ";
    switch (view) {
      case TdrCurve::ReturnLoss:
        t.cursor += Db(at.db, loc) + " dB";
        break;
      case TdrCurve::Impulse:
        t.cursor += "impulse " + Ohm(at.impulseOhm, loc) + ", " +
                    Db(at.db, loc) + " dB";
        break;
      case TdrCurve::Step:
        t.cursor += "step " + Ohm(at.stepOhm, loc);
        break;
    }
  }
  for (size_t k = 0; k < faults.size(); ++k)
    t.rows.push_back({std::to_string(k + 1),
                      FormatUpTo(faults[k].distanceM, 2, loc),
                      Db(faults[k].db, loc)});
  return t;
}

}  // namespace kx
