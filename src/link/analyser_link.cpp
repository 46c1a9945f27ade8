#include "link/analyser_link.h"

#include "link/lpt_bus.h"
#include "link/lpt_sweep.h"
#include "link/serial_link.h"
#include "link/tuning_word.h"
#include "model/app.h"

namespace kx {

namespace {

// Nothing on the parallel path answers: the program clocks every word out
// and every reading in.
class ParallelLink : public AnalyserLink {
 public:
  bool Start(App& app) override {
    LptWake(app);
    LptClearLoad(app);
    return false;
  }
  void SelectPath(App& app) override { LptSetPath(app); }
  SweepResult RunSweep(App& app, bool measure, Sweep& out) override {
    LptSweep(app, measure, out);
    return measure ? SweepResult::Read : SweepResult::Nothing;
  }
  bool Point(App& app, bool retuned) override {
    if (!retuned) return true;
    // A word that does not fit leaves the synthesiser on its old word.
    const int64_t w = TuningWord(app.settings, app.GenFreq);
    if (WordFits(w)) DdsLoad(app, w);
    return true;
  }
  bool PointAnswers() const override { return false; }
  void ReadPoint(App& app) override { AdcRead(app, 1); }
  bool Open(App&) override { return true; }
  bool Connected(App&) override { return false; }
  void Park(App& app) override { DdsIdle(app); }
  void Idle(App&) override {}
  void Resume(App&) override {}
  void Release(App& app) override { LptControl(app, 1); }
};

class SerialLink : public AnalyserLink {
 public:
  bool Start(App&) override { return true; }
  void SelectPath(App&) override {}  // the path travels with each command
  SweepResult RunSweep(App& app, bool measure, Sweep& out) override {
    return measure ? SerialSweep(app, out) : SweepResult::Nothing;
  }
  bool Point(App& app, bool) override {
    if (!WordFits(TuningWord(app.settings, app.GenFreq))) return true;
    return SerialGenerator(app);
  }
  bool PointAnswers() const override { return true; }
  void ReadPoint(App&) override {}  // the reading came with the last point
  bool Open(App& app) override {
    if (!SerialEnsureOpen(app)) return false;
    app.io.serial->ClearInput();
    return true;
  }
  bool Connected(App& app) override {
    return app.io.serial != nullptr && app.io.serial->IsOpen();
  }
  void Park(App& app) override {
    if (Connected(app)) SerialClose(app);
  }
  void Idle(App& app) override { SerialIdle(app); }
  void Resume(App& app) override { SerialResume(app); }
  void Release(App&) override {}
};

// Any other port type: no analyser is connected. The start-up still pulses
// the parallel control lines, as on every path but the serial one.
class NoLink : public AnalyserLink {
 public:
  bool Start(App& app) override {
    LptWake(app);
    return false;
  }
  void SelectPath(App&) override {}
  SweepResult RunSweep(App&, bool, Sweep&) override {
    return SweepResult::Nothing;
  }
  bool Point(App&, bool) override { return true; }
  bool PointAnswers() const override { return false; }
  void ReadPoint(App&) override {}
  bool Open(App&) override { return true; }
  bool Connected(App&) override { return false; }
  void Park(App&) override {}
  void Idle(App&) override {}
  void Resume(App&) override {}
  void Release(App&) override {}
};

}  // namespace

std::shared_ptr<AnalyserLink> MakeLink(const Settings& settings) {
  switch (PathOf(settings)) {
    case PortPath::Parallel:
      return std::make_shared<ParallelLink>();
    case PortPath::Serial:
      return std::make_shared<SerialLink>();
    case PortPath::None:
      break;
  }
  return std::make_shared<NoLink>();
}

void ChooseLink(App& app) { app.link = MakeLink(app.settings); }

AnalyserLink& Link(App& app) {
  if (!app.link) ChooseLink(app);
  return *app.link;
}

}  // namespace kx
