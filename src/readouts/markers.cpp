// SPDX-License-Identifier: GPL-3.0-or-later
// Marker lines moved by the mouse and the step buttons, and marker 3 by the
// best-point search. Only the lines, their
// captions and the marker switches change here; the readouts turn the line
// positions into point indexes on the next tick. The cable frames pick the
// markers they need.
#include "readouts/markers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/control.h"
#include "core/numbers.h"
#include "core/tr.h"
#include "model/main_form.h"
#include "model/marker_state.h"
#include "model/sweep.h"
#include "readouts/readouts.h"

namespace kx {
namespace {

struct Marker {
  Control& line;
  Control& caption;
  Control& box;
};

Marker MarkerOf(MainForm& f, int marker) {
  if (marker == 1) return {f.linM1, f.lblM1, f.chkMkr1};
  return {f.linM2, f.lblM2, f.chkMkr2};
}

}  // namespace

void PlaceMarker(MainForm& f, int button, float x) {
  if (button != 1 && button != 2) return;
  Marker m = MarkerOf(f, button);
  const float half = static_cast<float>(f.picGraph1.width / 2);
  // Right of the line in the left half, left of it in the right half, so the
  // caption stays inside the chart.
  m.caption.left = x <= half ? x : x - m.caption.width;
  SetCheck(button == 1 ? f.chkMkr1 : f.chkMkr2, 1);
  SetLineX(m.line, x);
}

void StepMarker(MainForm& f, int32_t champ, int marker, int direction) {
  Marker m = MarkerOf(f, marker);
  if (!m.box.Checked()) return;
  const float w = f.picGraph1.width;
  const double step = static_cast<double>(w) / champ;
  if (direction < 0) {
    // The edge test comes before the move, so one step may end up to a
    // point width beyond the edge; the next one lands on it.
    if (m.line.x1 <= 0) {
      SetLineX(m.line, 0);
      return;
    }
    m.line.x1 = static_cast<float>(m.line.x1 - step);
    m.line.x2 = static_cast<float>(m.line.x2 - step);
  } else {
    if (m.line.x1 >= w) {
      SetLineX(m.line, w);
      return;
    }
    m.line.x1 = static_cast<float>(m.line.x1 + step);
    m.line.x2 = static_cast<float>(m.line.x2 + step);
  }
  if (marker == 1)
    m.caption.left = m.line.x1 + 40;
  else
    m.caption.left = m.line.x1 - m.caption.width;
}

void KeepMarkerFrequencies(MainForm& f, MarkerState& m, const MarkerSpan& now,
                           int32_t champ, int16_t step, const Locale& loc) {
  const float w = f.picGraph1.width;
  const MarkerSpan was = m.spanKnown ? m.span : now;
  const bool changed = m.spanKnown && !(now == was);
  for (int k = 1; k <= 2; ++k) {
    Marker mk = MarkerOf(f, k);
    KeptMarker& kept = m.kept[static_cast<size_t>(k - 1)];
    // Moved since the last look (by the mouse, a step, Zoom), or the span
    // changed with the markers keeping their place: the frequency of the
    // point it reads on the span it was moved on.
    if (!(mk.line.x1 == kept.x) || (changed && !m.keepFrequency)) {
      const MarkerSpan& on = m.keepFrequency ? was : now;
      const int32_t p = LinePoint(mk.line.x1, w, champ, step, true);
      kept.hz =
          champ > 0 ? on.start + (on.stop - on.start) * p / champ : on.start;
      kept.x = mk.line.x1;
      kept.outside = false;
    }
    if (changed && m.keepFrequency && now.stop != now.start &&
        std::isfinite(kept.hz)) {
      const double at = (kept.hz - now.start) / (now.stop - now.start);
      kept.outside = at < 0 || at > 1;
      const float x = static_cast<float>(w * std::clamp(at, 0.0, 1.0));
      SetLineX(mk.line, x);
      // Clear of its line, inside the chart, as at the start.
      mk.caption.left = x <= w / 2 ? x + 40 : x - mk.caption.width;
      kept.x = x;
    }
    mk.caption.tooltip =
        kept.outside
            ? Fill(Tr("Window",
                      "M%1 stands for %2 Hz, outside this sweep: it waits at "
                      "the nearer edge and goes back once a sweep holds it"),
                   {std::to_string(k), FormatGrouped(kept.hz, loc)})
            : std::string();
  }
  m.span = now;
  m.spanKnown = true;
}

void CableMarkerRule(MainForm& f) {
  if (f.fraCableLoss.visible) {
    SetCheck(f.chkMkr1, 1);
    SetCheck(f.chkMkr2, 0);
  }
  if (f.fraCableLength.visible) {
    SetCheck(f.chkMkr1, 1);
    SetCheck(f.chkMkr2, 1);
  }
  const bool both = f.chkMkr1.Checked() && f.chkMkr2.Checked();
  f.lblMinCL.caption = both ? Tr("Window", "Min.") : "";
  for (Control* c : {&f.lblAvgCL, &f.lblMaxCL, &f.txtAvgCL, &f.txtMaxCL})
    c->visible = both;
}

void PlaceBestMarker(MainForm& f, float bestIndex, int32_t champ) {
  if (f.chkHold.Checked()) return;
  const double x = double{f.picGraph1.width} * bestIndex / champ;
  SetLineX(f.linM3, static_cast<float>(x));
}

bool BestPointShown(const MainForm& f, const MarkerState& m,
                    const Sweep* onShow) {
  if (f.chkMinSWR.Checked()) return true;
  // An opened file has no best point of its own: the line marks the sweep
  // before it.
  return m.MinimumKept && onShow != nullptr &&
         onShow->source != SweepSource::File;
}

}  // namespace kx
