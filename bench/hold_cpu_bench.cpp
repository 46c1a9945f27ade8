// SPDX-License-Identifier: GPL-3.0-or-later
// What the program costs on Hold on the serial path: the window shown, Timer1
// running at its 50 ms, a 32766-point sweep held with every trace on. The whole
// process's processor time (every thread, the toolkit's painting included) over
// a stretch of wall time gives the share of one core. KORVEX_HOLD_SECONDS sets
// the stretch (20 s unless given).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "app/form_load.h"
#include "app/tick.h"
#include "bench_support.h"
#include "qt/form_view.h"
#include "qt/qt_app.h"

namespace {

using namespace kx;
using namespace kx::bench;

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int HoldSeconds() {
  const char* s = std::getenv("KORVEX_HOLD_SECONDS");
  const int n = s != nullptr ? std::atoi(s) : 0;
  return n > 0 ? n : 20;
}

void BM_HoldCpu(benchmark::State& state) {
  test::EnsureQtApp();
  const auto champ = static_cast<int32_t>(state.range(0));
  BarePort port;
  NoWaitClock clock;
  test::ScriptedSerial serial;
  test::ScriptedDialogs dialogs;
  App app(Ports{&port, &serial, &clock, &dialogs, {}});
  WireHandlers(app);
  // The serial path: on Hold it sends nothing (the parallel path still
  // clocks every word out).
  AnswerSweeps(serial);
  LoadSweeping(app, BenchSettings(champ, 2));
  MainForm& f = app.form;
  FormView view(app);
  view.show();
  view.RunTick();  // one sweep taken
  view.RunTick();
  view.RunHandler([&] { UserToggle(f.chkHold); });
  view.StartTimer();
  QEventLoop loop;
  for (int k = 0; k < 5; ++k) loop.processEvents();
  // The cycle-time box is the one widget a held window may still change.
  int cycleBoxChanges = 0;
  auto* cycleBox = qobject_cast<QLineEdit*>(view.WidgetFor(f.txtSpeed));
  QObject::connect(cycleBox, &QLineEdit::textChanged,
                   [&cycleBoxChanges] { ++cycleBoxChanges; });
  double share = 0;
  const uint64_t drawn = app.form.picGraph1.drawingGeneration;
  for (auto _ : state) {
    QElapsedTimer wall;
    const double cpu0 = ProcessCpuSeconds();
    wall.start();
    QTimer::singleShot(HoldSeconds() * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = ProcessCpuSeconds() - cpu0;
    share = cpu / (static_cast<double>(wall.nsecsElapsed()) / 1e9);
  }
  state.counters["core_share_pct"] = share * 100;
  state.counters["cycle_box_changes"] = cycleBoxChanges;
  state.counters["drawings"] =
      static_cast<double>(app.form.picGraph1.drawingGeneration - drawn);
}
BENCHMARK(BM_HoldCpu)
    ->Arg(500)
    ->Arg(32766)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
