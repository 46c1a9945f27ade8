// SPDX-License-Identifier: GPL-3.0-or-later
// Marker lines moved by the mouse and the step buttons, and marker 3 by the
// best-point search. Only the lines, their
// captions and the marker switches change here; the readouts turn the line
// positions into point indexes on the next tick. The cable frames pick the
// markers they need.
#include "readouts/markers.h"

#include "core/control.h"
#include "core/tr.h"
#include "model/main_form.h"
#include "model/marker_state.h"
#include "model/sweep.h"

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
