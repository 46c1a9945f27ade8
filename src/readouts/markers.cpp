// Marker lines moved by the mouse and the step buttons. Only the lines, their
// captions and the marker switches change here; the readouts turn the line
// positions into point indexes on the next tick.
#include "readouts/markers.h"

#include "model/app.h"
#include "core/control.h"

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

void PlaceMarker(App& app, int button, float x) {
  MainForm& f = app.form;
  if (button != 1 && button != 2) return;
  Marker m = MarkerOf(f, button);
  const float half = static_cast<float>(f.picGraph1.width / 2);
  // Right of the line in the left half, left of it in the right half, so the
  // caption stays inside the chart.
  m.caption.left = x <= half ? x : x - m.caption.width;
  SetCheck(m.box, 1);
  SetLineX(m.line, x);
}

void StepMarker(App& app, int marker, int direction) {
  MainForm& f = app.form;
  Marker m = MarkerOf(f, marker);
  if (!m.box.Checked()) return;
  const float w = f.picGraph1.width;
  const double step = static_cast<double>(w) / app.settings.Champ;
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

}  // namespace kx
