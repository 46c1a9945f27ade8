// SPDX-License-Identifier: GPL-3.0-or-later
// Soak run: thousands of ticks of the whole program against the in-process
// virtual analyser, on the serial and then the parallel path, with the
// operator's actions in between: mode switches, marker moves and steps,
// limit edits, sweep files saved and loaded, CSV exports, the generator
// switched on and off. The clock advances on every sleep without waiting.
//
// Built with the sanitizers, any use of freed or out-of-range memory stops
// the run at once and LeakSanitizer checks for leaks at exit. On top of that
// the live heap is sampled after a warm-up and must not grow, every sweep
// file must load back exactly as it was saved, and no "Problem?" or
// "Warning" box may appear.
//
// Usage: korvex_soak [settings file] [ticks per path]
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/calibration.h"
#include "app/form_load.h"
#include "app/handlers.h"
#include "app/tick.h"
#include "app/window_link.h"
#include "core/control.h"
#include "measure/result.h"
#include "model/app.h"
#include "model/settings.h"
#include "readouts/markers.h"
#include "sim/sim_config.h"
#include "sim/virtual_bus.h"
#include "sim/virtual_serial.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (its header is not always installed).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// A small quarantine of freed blocks, so that the resident size settles
// early in the run; ASAN_OPTIONS still overrides it.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
  return "detect_leaks=1:quarantine_size_mb=8";
}
#endif

namespace {

using namespace kx;

// Bytes handed out by the allocator and not yet freed.
size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// Open file descriptors: a sweep file left open shows here.
long OpenFiles() {
  long n = 0;
  for ([[maybe_unused]] const auto& e :
       std::filesystem::directory_iterator("/proc/self/fd"))
    ++n;
  return n;
}

size_t RssBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

double MiB(size_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

// Sleeps advance the time and return at once.
class FastClock : public Clock {
 public:
  void SleepMs(int ms) override {
    if (ms > 0) ms_ += static_cast<uint64_t>(ms);
  }
  uint32_t TickCountMs() override { return static_cast<uint32_t>(ms_); }
  double Seconds() override { return static_cast<double>(ms_) / 1000; }

 private:
  uint64_t ms_ = 5000000;
};

// A tick, then one per look at a reply under way, 10 ms apart, as the
// window's timer runs them.
void TickThrough(App& app) {
  Tick(app);
  while (Link(app).SweepUnderWay() || Link(app).Busy()) {
    app.io.clock->SleepMs(10);
    Tick(app);
  }
}

// Nothing connected to the parallel port.
class NoPort : public PortIo {
 public:
  void Out(uint16_t, uint8_t) override {}
  uint8_t In(uint16_t) override { return 0; }
};

// Counts the boxes instead of showing them; keeps the first few that mean
// trouble. File dialogs answer with `file`.
class SoakDialogs : public Dialogs {
 public:
  std::string file;
  long prompts = 0;  // information boxes (the loop-cable prompt)
  long problems = 0;
  std::vector<std::string> firstProblems;

  void Message(const std::string& text, const std::string& title,
               MsgIcon icon) override {
    if (icon == MsgIcon::Information) {
      ++prompts;
      return;
    }
    ++problems;
    if (firstProblems.size() < 5) firstProblems.push_back(title + ": " + text);
  }
  std::optional<std::string> SaveFile(const std::string&,
                                      const std::string&) override {
    return file;
  }
  std::optional<std::string> OpenFile(const std::string&,
                                      const std::string&) override {
    return file;
  }
  std::optional<int32_t> Color() override { return std::nullopt; }
  void Beep() override {}
};

struct Figures {
  long ticks = 0, modeSwitches = 0, markerMoves = 0, limitEdits = 0;
  long saves = 0, loads = 0, exports = 0, loadMismatches = 0;
  long generatorSwitches = 0;
  long exchanges = 0;  // serial commands answered, or synthesiser latches
  size_t heapBase = 0, heapEnd = 0, heapMax = 0;
  size_t rssStart = 0, rssBase = 0, rssMid = 0, rssEnd = 0;
  long filesBase = 0, filesEnd = 0;
  double seconds = 0;
};

const char* const kModes[] = {"Reflection", "Cable Loss", "Cable Length",
                              "Xtal",       "Reflection", "Transmission",
                              "Generator",  "Reflection"};

class Soak {
 public:
  Soak(const Settings& s, const SweepLimits& limits, const sim::SimConfig& c,
       const std::string& dir)
      : bus_(s, c), serial_(s, c, clock_), dir_(dir), rng_(12345) {
    PortIo* lpt = PathOf(s) == PortPath::Parallel ? static_cast<PortIo*>(&bus_)
                                                  : &noPort_;
    app_ = std::make_unique<App>(
        Ports{lpt, &serial_, &clock_, &dialogs_, Locale{}});
    WireHandlers(*app_);
    App& a = *app_;
    a.settings = s;
    a.limits.SweepStart = limits.SweepStart;
    a.limits.SweepStop = limits.SweepStop;
    a.limits.FullStart = limits.FullStart;
    a.limits.FullStop = limits.FullStop;
    a.session.ScreenWidth = 1920 * 15;
    a.session.ScreenHeight = 1080 * 15;
    FormLoad(a);
    Free();
  }

  Figures Run(long ticks, long warmup, long sampleEvery) {
    Figures fig;
    fig.rssStart = RssBytes();
    const auto t0 = std::chrono::steady_clock::now();
    for (long t = 1; t <= ticks; ++t) {
      Tick(*app_);
      // The window's timer: a look every 10 ms while a reply or a restart is
      // under way, else a tick every 50 ms.
      const AnalyserLink& link = Link(*app_);
      clock_.SleepMs(link.SweepUnderWay() || link.Busy() ? 10 : 50);
      ++fig.ticks;
      Act(t, fig);
      if (t == warmup) {
        fig.heapBase = fig.heapMax = LiveHeapBytes();
        fig.rssBase = RssBytes();
        fig.filesBase = OpenFiles();
      } else if (t > warmup && t % sampleEvery == 0) {
        fig.heapMax = std::max(fig.heapMax, LiveHeapBytes());
      }
      if (t == ticks / 2) fig.rssMid = RssBytes();
    }
    fig.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0)
            .count();
    fig.heapEnd = LiveHeapBytes();
    fig.heapMax = std::max(fig.heapMax, fig.heapEnd);
    fig.rssEnd = RssBytes();
    fig.filesEnd = OpenFiles();
    fig.exchanges = PathOf(app_->settings) == PortPath::Parallel
                        ? bus_.Latches()
                        : serial_.firmware().Commands();
    return fig;
  }

  const SoakDialogs& dialogs() const { return dialogs_; }

 private:
  MainForm& form() { return app_->form; }

  // Hold released, as the operator does after a file or the generator.
  void Free() { SetCheck(form().chkHold, 0); }

  int Random(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
  }

  void Act(long t, Figures& fig) {
    MainForm& f = form();
    App& a = *app_;
    const bool generator = a.modeState.GeneratorMode != 0;

    if (t % 60 == 0) {
      const std::string key = kModes[mode_++ % std::size(kModes)];
      for (ToolButton& b : f.toolbar)
        if (b.key == key) b.click();
      ++fig.modeSwitches;
      if (key == "Generator") {
        f.cmdStart.click();
        ++fig.generatorSwitches;
      } else {
        Free();
      }
      return;
    }

    if (generator) {
      // Step, slide, switch off and on again.
      if (t % 7 == 0) (t % 14 ? f.cmdUP : f.cmdDOWN).click();
      if (t % 11 == 0) f.SliderF.value = Random(0, 14);
      if (t % 23 == 0) {
        f.cmdStart.click();
        ++fig.generatorSwitches;
      }
      return;
    }

    if (t % 5 == 0) {
      const float w = f.picGraph1.width;
      PlaceMarker(a.form, Random(0, 2) == 0 ? 2 : 1,
                  static_cast<float>(Random(-200, static_cast<int>(w) + 200)));
      ++fig.markerMoves;
    }
    if (t % 3 == 0) {
      Control* steps[] = {&f.cmdMrk1Down, &f.cmdMrk1Up, &f.cmdMrk2Down,
                          &f.cmdMrk2Up};
      steps[Random(0, 3)]->click();
      ++fig.markerMoves;
    }
    if (t % 97 == 0) {
      const int start = Random(1, 40);
      f.txtStart.caption = std::to_string(start);
      f.txtStop.caption = std::to_string(start + Random(1, 30));
      ++fig.limitEdits;
    }
    if (t % 131 == 0) Files(fig);
  }

  // Saves the sweep on show, lets the analyser sweep on for a few ticks,
  // loads the file back: the readings must be exactly those saved.
  void Files(Figures& fig) {
    App& a = *app_;
    // The sweep runs beside the window: after a mode switch or a limit
    // edit the sweep on show is this mode's only once a reply of it is in.
    for (int k = 0; k < 40 && !ShownResult(a).Any(); ++k) {
      a.io.clock->SleepMs(50);
      TickThrough(a);
    }
    dialogs_.file = dir_ + "/soak.vec";
    Entry("mnuSaveVec")->click();
    ++fig.saves;
    // The file holds the sweep on show, not the link's buffers.
    const std::shared_ptr<const Sweep> saved = a.sweep;
    dialogs_.file = dir_ + "/soak.csv";
    Entry("mnuSaveCsv")->click();
    ++fig.exports;

    Free();
    for (int k = 0; k < 3; ++k) TickThrough(a);
    dialogs_.file = dir_ + "/soak.vec";
    Entry("mnuOpen")->click();
    ++fig.loads;
    auto same = [&saved](const std::shared_ptr<const Sweep>& s) {
      return saved && s && s->mag == saved->mag && s->ph == saved->ph &&
             s->word == saved->word;
    };
    if (!same(a.sweep)) ++fig.loadMismatches;
    for (int k = 0; k < 2; ++k) Tick(a);  // on show, held
    if (!same(a.sweep)) ++fig.loadMismatches;
    Free();
  }

  MenuEntry* Entry(const std::string& name) {
    for (Menu& m : form().menus)
      for (MenuEntry& e : m.entries)
        if (e.name == name) return &e;
    std::fprintf(stderr, "no menu entry %s\n", name.c_str());
    std::exit(2);
  }

  FastClock clock_;
  SoakDialogs dialogs_;
  NoPort noPort_;
  sim::VirtualBus bus_;
  sim::VirtualSerial serial_;
  std::unique_ptr<App> app_;
  std::string dir_;
  std::mt19937 rng_;
  size_t mode_ = 0;
};

// Limits of the checks. The heap bound is small against a leak of one
// allocation per tick, large against the allocator's own book-keeping. The
// resident size settles once the sanitizer's quarantine of freed blocks is
// full, so only its second half is held to a bound.
struct Bounds {
  size_t heap = 16 * 1024;
  // While a serial reply is under way the tick holds the sweep line and its
  // result beside the sweep on show: a few sweeps' worth (about 40 kB at
  // 500 points) come and go, so the peak has room for them.
  size_t heapPeak = 128 * 1024;
  size_t rssSecondHalf = 4 << 20;
};

bool Report(const char* path, const Figures& g, const SoakDialogs& d,
            const Bounds& b) {
  const long long growth =
      static_cast<long long>(g.heapEnd) - static_cast<long long>(g.heapBase);
  const long long peak =
      static_cast<long long>(g.heapMax) - static_cast<long long>(g.heapBase);
  const long long rssLate =
      static_cast<long long>(g.rssEnd) - static_cast<long long>(g.rssMid);
  std::printf("%s path: %ld ticks in %.2f s (%.0f ticks/s, %.3f ms/tick)\n",
              path, g.ticks, g.seconds, g.ticks / g.seconds,
              1000 * g.seconds / g.ticks);
  std::printf(
      "  %ld exchanges with the analyser, %ld mode switches, %ld generator "
      "switches, %ld marker moves, %ld limit edits\n",
      g.exchanges, g.modeSwitches, g.generatorSwitches, g.markerMoves,
      g.limitEdits);
  std::printf(
      "  %ld sweep files saved and %ld loaded back (%ld mismatches), %ld CSV "
      "exports, %ld loop-cable prompts, %ld problem boxes\n",
      g.saves, g.loads, g.loadMismatches, g.exports, d.prompts, d.problems);
  std::printf(
      "  live heap after warm-up %zu B, at end %zu B (growth %lld B, bound "
      "%zu B; peak %+lld B, bound %zu B)\n",
      g.heapBase, g.heapEnd, growth, b.heap, peak, b.heapPeak);
  std::printf(
      "  RSS at start %.1f MiB, after warm-up %.1f MiB, half-way %.1f MiB, "
      "at end %.1f MiB (second half %+.2f MiB; bound %.0f MiB)\n",
      MiB(g.rssStart), MiB(g.rssBase), MiB(g.rssMid), MiB(g.rssEnd),
      static_cast<double>(rssLate) / (1 << 20), MiB(b.rssSecondHalf));
  std::printf("  open files after warm-up %ld, at end %ld\n", g.filesBase,
              g.filesEnd);
  for (const std::string& p : d.firstProblems)
    std::printf("  box: %s\n", p.c_str());

  std::vector<const char*> failed;
  if (d.problems != 0) failed.push_back("a problem box was shown");
  if (g.loads == 0 || g.loadMismatches != 0)
    failed.push_back("a sweep file did not load back as saved");
  if (growth > static_cast<long long>(b.heap) ||
      peak > static_cast<long long>(b.heapPeak))
    failed.push_back("the live heap grew");
  if (rssLate > static_cast<long long>(b.rssSecondHalf))
    failed.push_back("the resident size grew");
  if (g.filesEnd != g.filesBase) failed.push_back("files were left open");
  // A serial sweep runs beside the window, one look per tick: a 500-point
  // reply takes some 20 ticks, a parallel sweep one.
  const bool serial = std::string(path) == "serial";
  if (g.exchanges < g.ticks / (serial ? 40 : 2))
    failed.push_back("too few exchanges: the analyser was not swept");
  for (const char* f : failed) std::printf("  FAILED: %s\n", f);
  if (failed.empty()) std::printf("  ok\n");
  return failed.empty();
}

}  // namespace

int main(int argc, char** argv) {
  // Line by line: the leak check at exit ends the process without flushing.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::string ini = argc > 1 ? argv[1] : "config/Korvex.ini";
  const long ticks = argc > 2 ? std::atol(argv[2]) : 6000;
  if (!std::filesystem::exists(ini) || ticks < 5000) {
    std::fprintf(stderr, "usage: %s [settings file] [ticks per path >= 5000]\n",
                 argv[0]);
    return 2;
  }
  Settings base;
  SweepLimits limits;
  std::string warnings;
  LoadSettings(ini, Locale{}, base, limits, &warnings);
  if (!warnings.empty()) std::printf("settings: %s\n", warnings.c_str());
  const sim::SimConfig config = sim::ReadSimConfig(ini, &warnings);

  std::string tmpl =
      (std::filesystem::temp_directory_path() / "korvex-soak-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    std::perror("mkdtemp");
    return 2;
  }
  const std::string dir = tmpl;

  const Bounds bounds;
  const long warmup = 500;
  bool ok = true;
  for (int16_t port : {int16_t{2}, int16_t{1}}) {
    Settings s = base;
    s.Port_type = port;
    auto soak = std::make_unique<Soak>(s, limits, config, dir);
    const Figures g = soak->Run(ticks, warmup, 50);
    ok =
        Report(port == 2 ? "serial" : "parallel", g, soak->dialogs(), bounds) &&
        ok;
  }
  std::filesystem::remove_all(dir);
  std::printf("soak %s\n", ok ? "passed" : "FAILED");
  return ok ? 0 : 1;
}
