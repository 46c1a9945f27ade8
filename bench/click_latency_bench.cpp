// SPDX-License-Identifier: GPL-3.0-or-later
// How soon a click shows while a sweep runs (at 32766 points 11.4 s on the
// wire), and how the sweeps keep pace with the wire at 100, 500 and 32766
// points: the whole program on the real serial back end and the real clock,
// the virtual analyser on a pseudo-terminal sending at 115200 bit/s, the
// window's own timer. Clicks come at random moments, 0.3-0.9 s apart; each
// is timed from the moment it was due to the moment the window shows its
// effect (a marker placed: its point in the readouts; an offset typed: the
// level readout; Hold: the box checked and the sweep ended; a marker placed
// 20 ms after Hold is released: its point in the readouts). The sweep
// period is the time between two sweeps filed, against the reply's own
// time on the wire. KORVEX_CLICKS sets the number of clicks of each kind
// (12 unless given).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/form_load.h"
#include "app/handlers.h"
#include "app/window_link.h"
#include "core/control.h"
#include "fakes.h"
#include "platform/backends.h"
#include "platform/steady_clock.h"
#include "qt/form_view.h"
#include "qt/qt_app.h"
#include "readouts/markers.h"
#include "sim/pty_server.h"

namespace {

using namespace kx;

int Clicks() {
  const char* s = std::getenv("KORVEX_CLICKS");
  const int n = s != nullptr ? std::atoi(s) : 0;
  return n > 0 ? n : 12;
}

struct Figures {
  std::vector<double> ms;
  double Median() {
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
  }
  double Worst() const {
    return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
  }
};

void BM_ClickLatencySerial(benchmark::State& state) {
  test::EnsureQtApp();
  Settings s = test::WorkingSettings();
  s.Champ = static_cast<int32_t>(state.range(0));
  s.Port_type = 2;
  sim::SimConfig quiet;
  quiet.noise = 0;
  sim::PtyServer server(s, quiet);
  std::string error;
  if (!server.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::atomic<bool> stop{false};
  std::thread serve([&] { server.Serve(stop); });
  s.RS_Device = server.DevicePath();
  SteadyClock clock;
  test::ScriptedDialogs dialogs;
  Backends ports = MakeBackends(s, "", clock);
  App app(
      Ports{ports.lpt.get(), ports.serial.get(), &clock, &dialogs, Locale{}});
  WireHandlers(app);
  app.settings = s;
  app.limits.SweepStart = app.limits.FullStart = 1000000;
  app.limits.SweepStop = app.limits.FullStop = 30000000;
  FormLoad(app);
  MainForm& f = app.form;
  f.chkCal.value = 0;
  FormView view(app);
  view.show();
  view.StartTimer();
  view.RunHandler([&] { UserToggle(f.chkHold); });

  QElapsedTimer wall;
  wall.start();
  const auto now = [&] {
    return static_cast<double>(wall.nsecsElapsed()) / 1e6;
  };
  QEventLoop loop;
  // Every sweep filed, with when.
  std::vector<double> filed;
  std::shared_ptr<const Sweep> last = app.sweep;
  QTimer watch;
  watch.setInterval(1);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (app.sweep != last) {
      last = app.sweep;
      filed.push_back(now());
    }
  });
  watch.start();
  const auto waitFor = [&](const std::function<bool()>& done, double ms) {
    const double end = now() + ms;
    while (!done() && now() < end)
      loop.processEvents(QEventLoop::WaitForMoreEvents, 5);
  };
  waitFor([&] { return filed.size() >= 1; }, 60000);

  std::mt19937 random(19);
  std::uniform_real_distribution<double> gap(300, 900);
  // A click due at a random moment: `act` runs when the event loop gets to
  // it, `shown` tells when the window shows its effect.
  const auto click = [&](const std::function<void()>& act,
                         const std::function<bool()>& shown) {
    const double due = now() + gap(random);
    bool done = false;
    QTimer::singleShot(static_cast<int>(due - now()), [&] {
      view.RunHandler(act);
      done = true;
    });
    waitFor([&] { return done; }, 120000);
    waitFor(shown, 120000);
    return now() - due;
  };

  Figures marker, box, hold;
  const int n = Clicks();
  bool right = false;
  for (int k = 0; k < n; ++k) {
    const int32_t before = app.markers.Mkr1Point;
    right = !right;
    marker.ms.push_back(click(
        [&] {
          PlaceMarker(app.form, 1, f.picGraph1.width * (right ? 0.7f : 0.3f));
        },
        [&] { return app.markers.Mkr1Point != before; }));
  }
  for (int k = 0; k < n; ++k) {
    const std::string readout = f.txtMkr1RL.caption;
    const char* offset = k % 2 == 0 ? "1" : "0";
    box.ms.push_back(click([&] { f.txtRLoffset.caption = offset; },
                           [&] { return f.txtMkr1RL.caption != readout; }));
  }
  // Periods of sweeps that no Hold interrupted: at least two.
  waitFor([&] { return filed.size() >= 4; }, 60000);
  std::vector<double> periods;
  for (size_t k = 2; k < filed.size(); ++k)
    periods.push_back(filed[k] - filed[k - 1]);
  for (int k = 0; k < n; ++k) {
    hold.ms.push_back(click(
        [&] { UserToggle(f.chkHold); },
        [&] { return f.chkHold.Checked() && !Link(app).SweepUnderWay(); }));
    view.RunHandler([&] { UserToggle(f.chkHold); });
  }
  // Hold released, and a marker placed 20 ms later: the wait is the
  // marker's, from when it was due to its readout.
  Figures released;
  for (int k = 0; k < n; ++k) {
    view.RunHandler([&] { UserToggle(f.chkHold); });
    waitFor([&] { return !Link(app).SweepUnderWay() && !Link(app).Busy(); },
            60000);
    waitFor([] { return false; }, 300);  // the analyser idled, the line quiet
    const int32_t before = app.markers.Mkr1Point;
    right = !right;
    bool placed = false;
    const double due = now() + 70;
    QTimer::singleShot(
        50, [&] { view.RunHandler([&] { UserToggle(f.chkHold); }); });
    QTimer::singleShot(70, [&] {
      view.RunHandler([&] {
        PlaceMarker(app.form, 1, f.picGraph1.width * (right ? 0.7f : 0.3f));
      });
      placed = true;
    });
    waitFor([&] { return placed && app.markers.Mkr1Point != before; }, 120000);
    released.ms.push_back(now() - due);
  }
  for (auto _ : state) {
  }
  for (auto& m : dialogs.messages) fprintf(stderr, "BOX %s\n", m.text.c_str());
  watch.stop();
  stop = true;
  serve.join();

  const double wire = static_cast<double>(s.Champ) * 4 * 10 / 115200 * 1000;
  state.counters["marker_median_ms"] = marker.Median();
  state.counters["marker_worst_ms"] = marker.Worst();
  state.counters["box_median_ms"] = box.Median();
  state.counters["box_worst_ms"] = box.Worst();
  state.counters["hold_median_ms"] = hold.Median();
  state.counters["hold_worst_ms"] = hold.Worst();
  state.counters["after_release_median_ms"] = released.Median();
  state.counters["after_release_worst_ms"] = released.Worst();
  Figures p{periods};
  state.counters["period_ms"] = p.Median();
  state.counters["wire_ms"] = wire;
  state.counters["period_over_wire"] = periods.empty() ? 0 : p.Median() / wire;
  state.counters["boxes_shown"] = static_cast<double>(dialogs.messages.size());
}
BENCHMARK(BM_ClickLatencySerial)
    ->Arg(100)
    ->Arg(500)
    ->Arg(32766)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
