// SPDX-License-Identifier: GPL-3.0-or-later
#include "readouts/tdr_readouts.h"

#include <cmath>

#include "core/numbers.h"
#include "core/tr.h"

namespace kx {

namespace {

// From 100 m up one decimal is dropped: 12.34 m keeps both, 123.4 m has one.
std::string Metres(double m, const Locale& loc) {
  return FormatUpTo(m, m < 100 ? 2 : 1, loc) + " m";
}

// Two decimals always, so that the table's column lines up.
std::string Db(double db, const Locale& loc) { return FormatFixed(db, loc); }

// Infinity has to be tested first, because the finiteness test below would also catch it and an
// open end would read as "---".
std::string Ohm(double ohm, const Locale& loc) {
  if (std::isinf(ohm)) return Tr("Time domain", "open");
  if (!std::isfinite(ohm)) return "---";
  return FormatUpTo(ohm, 1, loc) + " \u03a9";
}

}  // namespace

// With no default label, a compiler that checks enum switches can point out a window added later
// without a name here.
std::string TdrWindowName(TdrWindow window) {
  switch (window) {
    case TdrWindow::Rectangular:
      return Tr("Time domain", "rectangular");
    case TdrWindow::Hann:
      return Tr("Time domain", "Hann");
    case TdrWindow::Kaiser6:
      // Leaves the switch for the return below it, which gives every path a value; a value outside
      // the listed ones would get this name too.
      break;
  }
  return Tr("Time domain", "Kaiser \u03b2 6");
}

// Without a finished response only help is set, and the range, resolution, cursor and rows are
// left as constructed. Otherwise help grows sentence by sentence, so each added piece starts with
// its own space.
TdrTexts TdrTextsOf(const TimeResponse& r, TdrWindow window, TdrCurve view,
                    const std::vector<TdrFault>& faults, bool harmonic,
                    bool corrected, double cursorM, const Locale& loc) {
  TdrTexts t;
  if (r.outcome != TdrOutcome::Done) {
    t.help = TdrOutcomeText(r.outcome);
    if (r.outcome == TdrOutcome::NotSigned)
      t.help += Tr("Time domain",
                   " In Reflection mode press \"Sign check\u2026\" and "
                   "follow its steps; the sweep it signs is shown here.");
    return t;
  }
  // "(cal)", as the main window's headings say it, when what is drawn is
  // the corrected sweep rather than the detector's reading.
  if (r.mode == TdrMode::LowPass)
    t.help = Fill(corrected
                      ? Tr("Time domain",
                           "Low pass (cal), \u0393 at DC %1 from the lowest "
                           "points.")
                      : Tr("Time domain",
                           "Low pass, \u0393 at DC %1 from the lowest points."),
                  {FormatUpTo(r.dcGamma, 3, loc)});
  else
    t.help = corrected
                 ? Tr("Time domain",
                      "Band pass (cal): a lone fault peaks at its return loss.")
                 : Tr("Time domain",
                      "Band pass: a lone fault peaks at its return loss.");
  // One and several have separate sentences so that each can be translated whole; a count of 0
  // adds nothing.
  if (r.bridged == 1)
    t.help += Tr("Time domain", " One point without a sign bridged.");
  else if (r.bridged > 1)
    t.help += Fill(Tr("Time domain", " %1 points without a sign bridged."),
                   {std::to_string(r.bridged)});
  // This depends on the grid alone, not on the mode the response was computed in.
  if (!harmonic)
    t.help += Tr("Time domain",
                 " Low pass needs a harmonic grid: press \"Harmonic grid\" "
                 "and sign again.");
  t.help += Tr("Time domain", " Click the chart to move the cursor.");
  t.range = Fill(Tr("Time domain", "Range without aliasing: %1"),
                 {Metres(r.rangeM, loc)});
  t.resolution = Fill(Tr("Time domain", "Resolution (%1): %2"),
                      {TdrWindowName(window), Metres(r.resolutionM, loc)});
  // The fault lookup below compares distances exactly, so it takes effect only when the cursor
  // holds the very value stored in the table. A cursor that is no number equals no fault, and its
  // values go unused because of the finiteness test that follows.
  TdrValue at = TdrValueAt(r, cursorM);
  // On a fault of the table it reads the peak as the table does, placed
  // between the grid's points rather than along the line joining them.
  for (const TdrFault& f : faults)
    if (f.distanceM == cursorM) at.db = f.db;
  if (std::isfinite(cursorM)) {
    const std::string where = Metres(cursorM, loc);
    // The level taken from a fault shows in the return loss and impulse views; the step view gives
    // only an impedance, so it is the same on a fault as beside it.
    switch (view) {
      case TdrCurve::ReturnLoss:
        t.cursor = Fill(Tr("Time domain", "Cursor at %1: %2 dB"),
                        {where, Db(at.db, loc)});
        break;
      case TdrCurve::Impulse:
        t.cursor = Fill(Tr("Time domain", "Cursor at %1: impulse %2, %3 dB"),
                        {where, Ohm(at.impulseOhm, loc), Db(at.db, loc)});
        break;
      case TdrCurve::Step:
        t.cursor = Fill(Tr("Time domain", "Cursor at %1: step %2"),
                        {where, Ohm(at.stepOhm, loc)});
        break;
    }
  }
  // Rows keep the order of faults and count from 1. Distances go up to two decimals at any length,
  // unlike the cursor's, which lose one from 100 m; levels use the same format as the cursor text,
  // so the two agree on a fault.
  for (size_t k = 0; k < faults.size(); ++k)
    t.rows.push_back({std::to_string(k + 1),
                      FormatUpTo(faults[k].distanceM, 2, loc),
                      Db(faults[k].db, loc)});
  return t;
}

}  // namespace kx
