#include "chart/memory_trace.h"

#include <cmath>

#include "chart/chart.h"
#include "core/control.h"
#include "measure/reflection.h"
#include "model/app.h"

namespace kx {

namespace {

// Joins each finite point to the one before it, across points without a
// finite value but not across points the synthesiser could not make. The end of
// one segment is the start of the next to the bit, so the view can paint the
// chain as one dashed line.
class Chain {
 public:
  Chain(Control& pic, int32_t colour) : pic_(pic), colour_(colour) {}
  void To(double x, double y) {
    const float fx = StoreFloat(x), fy = StoreFloat(y);
    if (!std::isfinite(fx) || !std::isfinite(fy)) return;
    if (started_) DrawSegment(pic_, x_, y_, fx, fy, colour_, true);
    x_ = fx;
    y_ = fy;
    started_ = true;
  }
  // A point that was never measured: the chain starts afresh after it.
  void Break() { started_ = false; }

 private:
  Control& pic_;
  int32_t colour_;
  bool started_ = false;
  float x_ = 0, y_ = 0;
};

}  // namespace

int32_t HalfBright(int32_t colour) {
  const auto rgb = static_cast<uint32_t>(colour) & 0xFFFFFFu;
  return static_cast<int32_t>((rgb >> 1) & 0x7F7F7Fu);
}

void DrawMemoryTraces(App& app) {
  const TraceMemory& mem = app.memory;
  MainForm& f = app.form;
  if (!mem.held || app.GeneratorMode != 0) return;
  const Settings& s = app.settings;
  Control& pic = f.picGraph1;
  const double H = pic.height;
  const double w = app.PointWidth;

  // One trace after the other, so that each one's segments follow each
  // other in the drawing. The points are those of the live traces: the
  // level at i, the SWR one point width further right.
  if (f.chkRL.Checked() && (s.VNA_type == 0 || s.VNA_type == 1)) {
    Chain level(pic, HalfBright(App::Colour(s.colorS2)));
    ForEachPassPoint(s.Champ, s.Step, [&](int i) {
      if (!PointInRange(app, i)) {
        level.Break();
        return;
      }
      level.To(w * i, LevelTraceY(app, i, PointValue(mem.mag, i)));
    });
  }
  if (f.chkSWR.Checked()) {
    Chain swr(pic, HalfBright(App::Colour(s.colorS6)));
    ForEachPassPoint(s.Champ, s.Step, [&](int i) {
      if (!PointInRange(app, i)) {
        swr.Break();
        return;
      }
      const float gamma =
          GammaOfLevel(LevelOfReading(app, i, PointValue(mem.mag, i), false));
      swr.To(w * i + w, H - H * double{SwrOfGamma(gamma)} / 10);
    });
  }
}

}  // namespace kx
