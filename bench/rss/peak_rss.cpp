// SPDX-License-Identifier: GPL-3.0-or-later
// The program's peak memory with the most it keeps at once: the window
// shown with every trace on, sweeping 32766 points (or the count given) on
// the serial path, each reply arriving in eight parts a tenth of a second
// apart so that the sweep line is drawn over the sweep before, Average 16,
// four reference traces of as many points each and the memory held. Prints the
// process's peak and present resident set in MB, read from /proc, as
// "peak_rss_mb <value>"; runs as a process of its own so that nothing else
// measured before it counts.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../bench_support.h"
#include "app/averaging.h"
#include "app/form_load.h"
#include "qt/form_view.h"
#include "qt/qt_app.h"

namespace {

using namespace kx;
using namespace kx::bench;

// A /proc/self/status figure in kB, 0 where there is none.
long StatusKb(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + ":", 0) == 0)
      return std::atol(line.c_str() + key.size() + 1);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int32_t champ = argc > 1 ? std::atoi(argv[1]) : 32766;
  test::EnsureQtApp();
  BarePort port;
  SteppedClock clock;
  test::ScriptedSerial serial;
  test::ScriptedDialogs dialogs;
  App app(Ports{&port, &serial, &clock, &dialogs, {}});
  WireHandlers(app);
  AnswerSweepsInParts(serial, 0);
  LoadSweeping(app, BenchSettings(champ, 2));
  MainForm& f = app.form;
  FormView view(app);
  view.show();
  view.RunHandler([&] { SetAverageCount(app, 16); });
  for (int k = 0; k < kMaxReferences; ++k) {
    ReferenceTrace ref;
    ref.name = "reference " + std::to_string(k + 1);
    for (int32_t i = 0; i <= champ; ++i) {
      ref.freq.push_back(1e6 + 29e6 * i / champ);
      ref.level.push_back(-3.0 * k - 10.0 * (i % 97) / 97);
    }
    app.chart.references.push_back(std::move(ref));
  }
  // Every tick sends a command or files its reply: 16 sweeps fill the mean,
  // then the memory keeps the one on show and more sweeps are drawn beside
  // it.
  for (int t = 0; t < 400; ++t) {
    clock.now += 0.11;
    view.RunTick();
    QApplication::processEvents();
    if (t == 250) view.RunHandler([&] { f.cmdMemory.click(); });
  }
  if (!app.chart.memory.held ||
      static_cast<int>(app.average.kept.size()) != 16) {
    std::fprintf(stderr, "peak_rss: the mean or the memory did not fill\n");
    return 1;
  }
  std::printf("points %d, Average 16, %d references, memory held\n", champ,
              kMaxReferences);
  std::printf("peak_rss_mb %.1f\n", StatusKb("VmHWM") / 1024.0);
  std::printf("rss_mb %.1f\n", StatusKb("VmRSS") / 1024.0);
  return 0;
}
