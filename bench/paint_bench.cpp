// SPDX-License-Identifier: GPL-3.0-or-later
// One repaint of the chart after a sweep, as the widget does it: the new
// drawing taken, grouped into one polyline set per pen and reduced to the
// pixel columns, then background, traces and line controls painted into an
// offscreen image. All six traces are shown, at the designed chart size and
// at the size it has in a window maximised on a 1920x1080 screen. The
// segment-by-segment paint the chart used before is measured beside it, and
// "held" is what a tick on Hold costs the chart: finding that nothing
// changed. The background fill is measured on its own too.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "app/form_load.h"
#include "app/tick.h"
#include "bench_support.h"
#include "qt/chart_paint.h"
#include "qt/chart_widget.h"
#include "qt/colours.h"
#include "qt/qt_app.h"

namespace {

using namespace kx;
using namespace kx::bench;

// The swept window, with the window toolkit that paints it.
struct Swept : SweptApp {
  explicit Swept(int32_t champ) : SweptApp(champ) { test::EnsureQtApp(); }
};

std::vector<Segment> Shifted(const Drawing& d) {
  std::vector<Segment> out(d.begin(), d.end());
  for (Segment& seg : out) {
    seg.y1 += 1;
    seg.y2 += 1;
  }
  return out;
}

// What the tick does to the picture: clear it and draw a sweep.
void Redraw(Control& pic, const std::vector<Segment>& sweep) {
  ClearPicture(pic);
  for (const Segment& seg : sweep)
    DrawSegment(pic, seg.x1, seg.y1, seg.x2, seg.y2, seg.color, seg.dashed);
}

QSize ChartSize(int64_t maximised) {
  return maximised ? QSize(1723, 737) : QSize(589, 253);
}

void BM_ChartRepaint(benchmark::State& state) {
  Swept s(static_cast<int32_t>(state.range(0)));
  const QSize size = ChartSize(state.range(1));
  QImage image(size, QImage::Format_RGB32);
  const QPalette palette = QApplication::palette();
  Control& pic = s.app->form.picGraph1;
  // Two sweeps that differ from their first segment on, shown in turn, so
  // nothing of the last build is reused.
  const std::vector<Segment> sweeps[2] = {
      {pic.drawing.begin(), pic.drawing.end()}, Shifted(pic.drawing)};
  TracePicture traces;
  int turn = 0;
  for (auto _ : state) {
    state.PauseTiming();  // the tick's drawing, not the chart's
    Redraw(pic, sweeps[turn ^= 1]);
    state.ResumeTiming();
    if (!traces.Take(pic)) state.SkipWithError("a new sweep was not seen");
    QPainter p(&image);
    PaintChart(p, traces, s.app->form, size, 1.0, palette);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["segments"] =
      static_cast<double>(s.app->form.picGraph1.drawing.size());
}
BENCHMARK(BM_ChartRepaint)
    ->ArgNames({"points", "maximised"})
    ->ArgsProduct({{500, 32766}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The background fill alone, the floor under every repaint: at the
// maximised size a large part of the cost at 500 points.
void BM_ChartBackground(benchmark::State& state) {
  test::EnsureQtApp();
  const QSize size = ChartSize(state.range(0));
  QImage image(size, QImage::Format_RGB32);
  const QRect all(QPoint(0, 0), size);
  for (auto _ : state) {
    QPainter p(&image);
    p.fillRect(all, Qt::black);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_ChartBackground)
    ->ArgNames({"maximised"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The former paint: one drawLine per segment, a new pen at every change of
// colour, the traces interleaved as drawn, no reduction.
void BM_SegmentBySegment(benchmark::State& state) {
  Swept s(static_cast<int32_t>(state.range(0)));
  const QSize size = ChartSize(state.range(1));
  QImage image(size, QImage::Format_RGB32);
  const QPalette palette = QApplication::palette();
  const Control& pic = s.app->form.picGraph1;
  const ChartScale scale = ChartScale::Of(pic, QSizeF(size));
  for (auto _ : state) {
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::black);
    int32_t colour = -1;
    for (const Segment& seg : pic.drawing) {
      if (seg.color != colour) {
        colour = seg.color;
        p.setPen(QPen(ToQColor(colour, palette)));
      }
      p.drawLine(scale.ToPixels(seg.x1, seg.y1),
                 scale.ToPixels(seg.x2, seg.y2));
    }
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_SegmentBySegment)
    ->ArgNames({"points", "maximised"})
    ->ArgsProduct({{500, 32766}, {0}})
    ->Unit(benchmark::kMillisecond);

// A tick on Hold draws the same sweep again; the chart only compares.
void BM_HeldTickCheck(benchmark::State& state) {
  Swept s(static_cast<int32_t>(state.range(0)));
  s.app->form.chkHold.value = 1;
  Tick(*s.app);
  Control& pic = s.app->form.picGraph1;
  const std::vector<Segment> sweep(pic.drawing.begin(), pic.drawing.end());
  TracePicture traces;
  traces.Take(pic);
  for (auto _ : state) {
    state.PauseTiming();
    Redraw(pic, sweep);
    state.ResumeTiming();
    if (traces.Take(pic)) state.SkipWithError("a held sweep was repainted");
  }
}
BENCHMARK(BM_HeldTickCheck)
    ->ArgNames({"points"})
    ->Arg(500)
    ->Arg(32766)
    ->Unit(benchmark::kMillisecond);

}  // namespace
