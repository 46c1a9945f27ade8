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

// Time passes only when the loop below says so.
class SteppedClock : public Clock {
 public:
  double now = 1000;
  void SleepMs(int ms) override { now += ms / 1000.0; }
  uint32_t TickCountMs() override { return static_cast<uint32_t>(now * 1000); }
  double Seconds() override { return now; }
};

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
  app.settings = BenchSettings(champ, 2);
  // Each reply is held back and handed over an eighth at a look.
  std::string reply;
  size_t part = 0;
  {
    test::ScriptedSerial answers;
    AnswerSweeps(answers);
    serial.device = [answers, &reply, &part](test::ScriptedSerial&,
                                             const std::string& bytes) mutable {
      answers.inbox.clear();
      answers.device(answers, bytes);
      if (!answers.inbox.empty()) {
        reply = answers.inbox;
        part = reply.size() / 8 + 1;
      }
    };
    serial.onLook = [&reply, &part](test::ScriptedSerial& s) {
      const size_t n = std::min(part, reply.size());
      s.inbox += reply.substr(0, n);
      reply.erase(0, n);
    };
  }
  app.SweepStart = app.FullStart = 1000000;
  app.SweepStop = app.FullStop = 30000000;
  FormLoad(app);
  MainForm& f = app.form;
  f.chkCal.value = 0;
  for (Control* c :
       {&f.chkPH, &f.chkRL, &f.chkZ, &f.chkXS, &f.chkRS, &f.chkSWR})
    c->value = 1;
  FormView view(app);
  view.show();
  view.RunHandler([&] { UserToggle(f.chkHold); });  // released: sweeping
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
