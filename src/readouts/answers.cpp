// SPDX-License-Identifier: GPL-3.0-or-later
#include "readouts/answers.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/control.h"
#include "core/numbers.h"
#include "measure/antenna.h"
#include "measure/filter.h"
#include "measure/result.h"
#include "model/app.h"
#include "readouts/markers.h"

namespace kx {

namespace {

std::string Fixed(double v, int decimals, const Locale& loc) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed,
                           decimals);
  std::string text(buf, res.ptr);
  for (char& c : text)
    if (c == '.') c = loc.decimal;
  return text;
}

// A box from an answer: its text, or "---" with the reason.
void Put(Control& box, const Answer& a, const std::string& text,
         const std::string& what) {
  const bool ok = a.Found() && std::isfinite(a.value);
  box.caption = ok ? text : "---";
  box.tooltip = ok ? what : a.why.empty() ? "No value" : a.why;
}

void PutHz(Control& box, const Answer& a, const Locale& loc,
           const std::string& what) {
  Put(box, a, a.Found() ? FormatGrouped(a.value, loc) : "", what);
}

void ShowAntenna(App& app, const Result& result) {
  MainForm& f = app.form;
  const Locale& loc = app.io.locale;
  const AntennaAnswers a = AnalyseAntenna(result);
  const std::string interp =
      ", interpolated between the two points either side (Hz)";
  PutHz(f.txtSwr2Lo, a.swr2.lo, loc,
        "Where the SWR rises through 2.0 below the best point" + interp);
  PutHz(f.txtSwr2Hi, a.swr2.hi, loc,
        "Where the SWR rises through 2.0 above the best point" + interp);
  PutHz(f.txtSwr2Bw, a.swr2.width, loc,
        "Bandwidth with an SWR below 2.0 round the best point (Hz)");
  PutHz(f.txtSwr15Lo, a.swr15.lo, loc,
        "Where the SWR rises through 1.5 below the best point" + interp);
  PutHz(f.txtSwr15Hi, a.swr15.hi, loc,
        "Where the SWR rises through 1.5 above the best point" + interp);
  PutHz(f.txtSwr15Bw, a.swr15.width, loc,
        "Bandwidth with an SWR below 1.5 round the best point (Hz)");
  PutHz(f.txtResF, a.resFreq, loc,
        "Resonance: where |Xs| is least next to the best point, refined "
        "between points (Hz). It is not the same point as the best SWR, "
        "which marker 3 shows");
  Put(f.txtResR, a.resRs,
      a.resRs.Found() ? Fixed(a.resRs.value, 1, loc) + " ohm" : "",
      "Rs at the resonance");
}

void ShowFilter(App& app, const Result& result) {
  MainForm& f = app.form;
  const Locale& loc = app.io.locale;
  const Calibration cal = ReadCalibration(app);
  const FilterAnswers a = AnalyseFilter(result, cal);
  const std::string basis =
      a.throughHeld ? " (against the through calibration)"
                    : " (no through calibration held: the level as shown)";
  Put(f.txtFilIL, a.il, a.il.Found() ? Fixed(a.il.value, 2, loc) + " dB" : "",
      "Insertion loss at the highest peak of the sweep" + basis);
  PutHz(f.txtFilF0, a.f0, loc, "Centre: the midpoint of the -3 dB edges (Hz)");
  PutHz(f.txtFilBw3, a.bw3.width, loc,
        "-3 dB bandwidth round the highest peak, edges interpolated between "
        "points (Hz)");
  PutHz(f.txtFilBw6, a.bw6.width, loc,
        "-6 dB bandwidth round the highest peak, edges interpolated between "
        "points (Hz)");
  Put(f.txtFilSF, a.shape, a.shape.Found() ? Fixed(a.shape.value, 2, loc) : "",
      "Shape factor: the -40 dB bandwidth over the -6 dB bandwidth");
}

}  // namespace

void ShowAnswers(App& app, const Result& result) {
  MainForm& f = app.form;
  const bool analyser = app.GeneratorMode == 0;
  // The antenna's answers go with the best point they are read round.
  f.fraAntenna.visible =
      analyser && app.mode == Mode::Reflection && BestPointShown(app);
  f.fraFilter.visible = analyser && app.mode == Mode::Transmission;
  if (f.fraAntenna.visible) ShowAntenna(app, result);
  if (f.fraFilter.visible) ShowFilter(app, result);
}

}  // namespace kx
