// SPDX-License-Identifier: GPL-3.0-or-later
// What reference traces add to every sweep: four references of 2,000,000
// points each, opened through File > Open Reference..., then the whole tick
// of a 500-point parallel sweep with every trace shown, and the chart's
// repaint of what the tick drew (at the size of a window maximised on a
// 1920x1080 screen). "refs" 0 is the same sweep without them.
// Before references kept a bounded number of points, the four added
// 0.56 s to every sweep (11.7 million segments drawn); now about 3 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <memory>
#include <string>

#include "app/form_load.h"
#include "app/reference_files.h"
#include "app/tick.h"
#include "bench_support.h"
#include "qt/chart_paint.h"
#include "qt/chart_widget.h"
#include "qt/qt_app.h"
#include "temp_files.h"

namespace {

using namespace kx;
using namespace kx::bench;

constexpr int kPoints = 2000000;

// A .s1p of `kPoints` points from 0.5 to 40 MHz, a dip at 14 MHz.
std::string LargeS1p(const test::TempDir& dir, int k) {
  const std::string path =
      (dir.path() / ("large" + std::to_string(k) + ".s1p")).string();
  std::FILE* f = std::fopen(path.c_str(), "w");
  std::fputs("# Hz S MA R 50\n", f);
  for (int i = 0; i < kPoints; ++i) {
    const double hz = 500000.0 + 39500000.0 * i / (kPoints - 1);
    const double d = (hz - 14e6) / 1e6;
    std::fprintf(f, "%.0f %.4f %d\n", hz, 0.05 + 0.9 * d * d / (1 + d * d),
                 (i + 20 * k) % 180);
  }
  std::fclose(f);
  return path;
}

// The swept window with `refs` such references opened.
struct WithReferences : SweptApp {
  WithReferences(const test::TempDir& dir, int refs) : SweptApp(500) {
    test::EnsureQtApp();
    for (int k = 0; k < refs; ++k) {
      dialogs.fileAnswers.push_back(LargeS1p(dir, k));
      OnOpenReference(*app);
    }
    Tick(*app);
  }
};

void BM_TickWithReferences(benchmark::State& state) {
  test::TempDir dir;
  const auto refs = static_cast<int>(state.range(0));
  WithReferences w(dir, refs);
  if (static_cast<int>(w.app->chart.references.size()) != refs)
    state.SkipWithError("a reference was not opened");
  const QSize size(1723, 737);
  QImage image(size, QImage::Format_RGB32);
  const QPalette palette = QApplication::palette();
  TracePicture traces;
  for (auto _ : state) {
    Tick(*w.app);
    traces.Take(w.app->form.picGraph1);
    QPainter p(&image);
    PaintChart(p, traces, w.app->form, size, 1.0, palette);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["segments"] =
      static_cast<double>(w.app->form.picGraph1.drawing.size());
}
BENCHMARK(BM_TickWithReferences)
    ->ArgNames({"refs"})
    ->Arg(0)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);

// Opening one such reference: read, parsed by the Touchstone reader, cut
// to the points kept.
void BM_OpenLargeReference(benchmark::State& state) {
  test::TempDir dir;
  const std::string file = LargeS1p(dir, 0);
  WithReferences w(dir, 0);
  for (auto _ : state) {
    w.dialogs.fileAnswers.push_back(file);
    OnOpenReference(*w.app);
    state.PauseTiming();
    if (w.app->chart.references.size() != 1) state.SkipWithError("not opened");
    OnClearReferences(*w.app);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenLargeReference)->Unit(benchmark::kMillisecond);

}  // namespace
