// SPDX-License-Identifier: GPL-3.0-or-later
#include "readouts/marker_table.h"

#include <cmath>

#include "core/numbers.h"
#include "core/tr.h"
#include "measure/group_delay.h"
#include "measure/result.h"
#include "measure/sign_check.h"
#include "model/signed_sweep.h"

namespace kx {

namespace {

// A value's text, or nothing where it has none.
std::string Hash2(double v, const Locale& loc) {
  return std::isfinite(v) ? FormatHash2(v, loc) : std::string();
}

// What the difference row needs from each marker. A field left at NaN makes the difference NaN,
// which Hash2 turns into an empty cell.
struct PointValues {
  double freq = kNaN, level = kNaN, swr = kNaN, phase = kNaN;
};

}  // namespace

// Builds one row each for marker 1, marker 2 and the best point, then a fourth with the step
// between the markers. Each row has as many cells as there are headings, so what is not filled
// stays blank, and `tips` runs parallel to `rows`.
MarkerTable MarkerTableOf(const Result& result, const MarkerTableInputs& in) {
  const Locale& loc = in.locale;
  MarkerTable t;
  // The cells below are filled by index, so the order here must match: column 3 is the phase in
  // transmission but the SWR in reflection.
  if (in.transmission)
    t.headings = {"", Tr("Window", "Frequency Hz"), Tr("Window", "Level dB"),
                  Tr("Window", "Phase \u00b0"), Tr("Window", "Group delay ns")};
  else
    t.headings = {"",
                  Tr("Window", "Frequency Hz"),
                  Tr("Window", "R.L. dB"),
                  Tr("Window", "SWR"),
                  Tr("Window", "Phase \u00b0"),
                  Tr("Window", "Rs \u03a9"),
                  Tr("Window", "Xs \u03a9"),
                  Tr("Window", "|Z| \u03a9"),
                  Tr("Window", "L or C"),
                  Tr("Window", "Q")};
  const std::string names[3] = {Tr("Window", "M1"), Tr("Window", "M2"),
                                Tr("Window", "Best")};
  const std::string off[3] = {
      Tr("Window",
         "Marker 1 is off: the left mouse button on the chart "
         "places it"),
      Tr("Window",
         "Marker 2 is off: the right mouse button on the chart "
         "places it"),
      Tr("Window", "The best point shows while Minimum is checked")};
  std::array<PointValues, 3> values;
  for (size_t k = 0; k < 3; ++k) {
    std::vector<std::string> row(t.headings.size());
    row[0] = names[k];
    std::string tip;
    // Null for a marker that is off, and also where the result has no point at that index; the row
    // then shows its name alone.
    const ResultPoint* p = in.on[k] ? result.At(in.point[k]) : nullptr;
    if (!in.on[k]) tip = off[k];
    if (p) {
      PointValues& v = values[k];
      v.freq = p->freq;
      v.level = p->level;
      v.phase = p->phaseDeg;
      row[1] = FormatGrouped(p->freq, loc);
      row[2] = Hash2(p->level, loc);
      if (in.transmission) {
        row[3] = Hash2(p->phaseDeg, loc);
        if (in.groupDelay) {
          const Answer gd = GroupDelayAt(*in.groupDelay, p->freq);
          row[4] = gd.Found() ? Hash2(gd.value * 1e9, loc) : std::string();
          if (!gd.Found()) tip = gd.why;
        }
      } else {
        const SignedPoint* sp =
            in.signedSweep ? in.signedSweep->At(in.point[k]) : nullptr;
        v.swr = p->z.Swr;
        // The detector gives the size of the phase and of Xs; the sign
        // check gives their sign.
        double x = p->z.Xs, phase = p->phaseDeg;
        // Taking the size first makes the phase negative whatever sign the reading had.
        if (sp && sp->x < 0) phase = -std::fabs(phase);
        if (sp) x = sp->x;
        // The difference row uses the signed phase: from -30 at marker 1 to 20 at marker 2 is a
        // step of 50, where the sizes alone would give -10.
        v.phase = phase;
        row[3] = Hash2(p->z.Swr, loc);
        row[4] = Hash2(phase, loc);
        row[5] = Hash2(p->z.Rs, loc);
        row[6] = sp ? SignedReactanceText(*sp, loc) : "\u00b1" + Hash2(x, loc);
        row[7] = Hash2(p->z.Zmag, loc);
        // With a signed point one element is named, blank when the state is Real and followed by "
        // ?" when it is Unsure. Without one, both readings of the same size are given, the
        // positive first.
        if (sp)
          row[8] = sp->state == SignState::Real
                       ? std::string()
                       : ElementText(x, p->freq, loc) +
                             (sp->state == SignState::Unsure ? " ?" : "");
        else
          row[8] = ElementText(std::fabs(x), p->freq, loc) + " | " +
                   ElementText(-std::fabs(x), p->freq, loc);
        // Xs of 100 over Rs of 50 gives a Q of 2. An Rs of zero or less gives NaN and so a blank
        // cell.
        const double q = p->z.Rs > 0 ? std::fabs(x) / p->z.Rs : kNaN;
        row[9] = Hash2(q, loc);
        // The corrected text also needs a signed point; without one the tooltip says that the sign
        // is unknown, even if `corrected` is set.
        tip = in.corrected && sp
                  ? Tr("Window",
                       "Corrected by the bridge calibration, with the sign "
                       "of Xs, the phase and L or C")
              : sp ? Tr("Window",
                        "Xs, the phase and L or C signed by the "
                        "sign check")
                   : Tr("Window",
                        "The sign of Xs is not known: L if it is "
                        "positive, C if negative (the sign check "
                        "tells)");
      }
    }
    t.rows.push_back(std::move(row));
    t.tips.push_back(std::move(tip));
  }
  // The step from marker 1 to marker 2.
  std::vector<std::string> delta(t.headings.size());
  delta[0] = Tr("Window", "M2 \u2212 M1");
  const PointValues &a = values[0], &b = values[1];
  std::string tip;
  if (!in.on[0] || !in.on[1]) tip = Tr("Window", "Needs both markers on");
  // The frequencies are NaN unless the marker is on and has a point, so this tests both at once.
  // Differences are marker 2 less marker 1 and may be negative.
  if (std::isfinite(a.freq) && std::isfinite(b.freq)) {
    delta[1] = FormatGrouped(b.freq - a.freq, loc);
    delta[2] = Hash2(b.level - a.level, loc);
    if (in.transmission) {
      delta[3] = Hash2(b.phase - a.phase, loc);
    } else {
      // In reflection the columns from Rs on stay blank in this row.
      delta[3] = Hash2(b.swr - a.swr, loc);
      delta[4] = Hash2(b.phase - a.phase, loc);
    }
  }
  t.rows.push_back(std::move(delta));
  t.tips.push_back(std::move(tip));
  return t;
}

}  // namespace kx
