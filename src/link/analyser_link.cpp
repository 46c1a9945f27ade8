#include "link/analyser_link.h"

#include <algorithm>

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
    run_ = LptRun{};
    LptSweep(app, measure, out);
    return measure ? SweepResult::Read : SweepResult::Nothing;
  }
  // A sweep whose pauses alone would hold the window longer than
  // kSliceFromMs runs in slices of kSliceMs, one a tick; a short one at
  // once, as RunSweep does. The sweep is filed whole, in the frame it
  // started with. On Hold the words go out with their pauses in the same
  // slices, and nothing is read.
  SweepResult StartSweep(App& app, bool measure, Sweep& out) override {
    if (app.io.clock == nullptr || LptPauseMs(app.settings) <= kSliceFromMs)
      return AnalyserLink::StartSweep(app, measure, out);
    const double begun = app.io.clock->Seconds();
    if (!LptRunStart(app, measure, out, run_)) return SweepResult::Nothing;
    return Slice(app, begun, out);
  }
  SweepResult ContinueSweep(App& app, Sweep& out) override {
    if (!run_.active) return SweepResult::Nothing;
    // Hold set or released by other means than its click: the sweep under
    // way no longer is the one wanted, and the next starts afresh.
    if (app.form.chkHold.Checked() == run_.measure) {
      run_ = LptRun{};
      return SweepResult::Nothing;
    }
    return Slice(app, app.io.clock->Seconds(), out);
  }
  bool SweepUnderWay() const override { return run_.active; }
  double SweepShare() const override { return run_.Share(); }
  int32_t SweepSoFar(Sweep& out) const override {
    if (!run_.active || !run_.measure) return -1;
    out = run_.sweep;
    return std::clamp(run_.next - run_.step, 0, run_.champ);
  }
  // Words loaded on Hold bring no readings to wait for.
  double SweepWireSeconds() const override {
    return run_.active && run_.measure ? run_.PauseSeconds() : 0;
  }
  bool Point(App& app, bool retuned) override {
    if (!retuned) return true;
    // A word that does not fit leaves the synthesiser on its old word.
    const int64_t w = TuningWord(app.settings, app.gen.GenFreq);
    if (WordFits(w)) DdsLoad(app, w);
    return true;
  }
  bool PointAnswers() const override { return false; }
  void ReadPoint(App& app) override { AdcRead(app, 1); }
  bool Open(App&) override { return true; }
  bool Connected(App&) override { return false; }
  // Ends a sweep under way at once: none of it is filed.
  void Park(App& app) override {
    run_ = LptRun{};
    DdsIdle(app);
  }
  void Idle(App&) override {}
  // Released from Hold: the words still going out unread give way to a
  // measured sweep at the next tick.
  void Resume(App&) override {
    if (run_.active && !run_.measure) run_ = LptRun{};
  }
  void Release(App& app) override { LptControl(app, 1); }

 private:
  SweepResult Slice(App& app, double begun, Sweep& out) {
    if (!LptRunOn(app, run_, begun + kSliceMs / 1000.0))
      return SweepResult::Pending;
    const bool measured = run_.measure;
    if (measured) out = std::move(run_.sweep);
    run_ = LptRun{};
    return measured ? SweepResult::Read : SweepResult::Nothing;
  }

  static constexpr double kSliceFromMs = 100;
  static constexpr double kSliceMs = 50;

  LptRun run_;  // a sweep in slices under way
};

// Sweeps run beside the window. A sweep ended while its reply was still
// arriving (Hold, Exit, a port switch) leaves the analyser sending the rest
// for as long as that takes on the wire: nothing is sent to it before then,
// and an idle exchange asked for meanwhile waits for it, so that no reply is
// mixed with the tail of another. So does a reply this program never asked
// for: a copy that ended in the middle of a sweep leaves the analyser
// sending, which the first look at the open port hears.
class SerialLink : public AnalyserLink {
 public:
  bool Start(App&) override { return true; }
  void SelectPath(App&) override {}  // the path travels with each command
  SweepResult RunSweep(App& app, bool measure, Sweep& out) override {
    End(app);
    if (!measure) return SweepResult::Nothing;
    // A sweep that must wait for the analyser holds the caller anyway.
    for (int k = 0; Draining(app) && k < kDrainPolls; ++k)
      app.io.clock->SleepMs(10);
    Drained(app);
    return Noted(SerialSweep(app, out));
  }
  SweepResult StartSweep(App& app, bool measure, Sweep& out) override {
    End(app);
    if (measure && Listening(app)) return SweepResult::Nothing;
    if (Draining(app)) return SweepResult::Nothing;
    Drained(app);
    if (resumeOwed_) {
      resumeOwed_ = false;
      SerialResume(app);
    }
    if (idleOwed_) {
      idleOwed_ = false;
      Idled(app);
    }
    if (!measure) return SweepResult::Nothing;
    const SweepResult r = SerialSweepStart(app, exchange_, out);
    if (r != SweepResult::Pending) return Noted(r);
    // The first look at once, as a sweep that holds the caller makes it.
    return Noted(SerialSweepLook(app, exchange_, out));
  }
  SweepResult ContinueSweep(App& app, Sweep& out) override {
    return Noted(SerialSweepLook(app, exchange_, out));
  }
  bool SweepUnderWay() const override { return exchange_.active; }
  double SweepShare() const override {
    return exchange_.active ? exchange_.Share() : 0;
  }
  int32_t SweepSoFar(Sweep& out) const override {
    return SerialSweepSoFar(exchange_, out);
  }
  double SweepWireSeconds() const override {
    return exchange_.active
               ? static_cast<double>(exchange_.wait.bytes) * kReplyByteSeconds
               : 0;
  }
  double EndedReplySeconds(double now) const override {
    if (endedAt_ < 0 || quietAt_ < 0 || now >= quietAt_) return 0;
    return quietAt_ - endedAt_;
  }
  double EndedReplyShare(double now) const override {
    const double whole = EndedReplySeconds(now);
    return whole > 0 ? std::clamp((now - endedAt_) / whole, 0.0, 1.0) : 0;
  }
  bool Quiet(App& app) override { return !exchange_.active && !Draining(app); }
  bool Point(App& app, bool) override {
    End(app);
    // The point goes out with a later tick, once the analyser listens.
    if (Listening(app) || Draining(app)) return true;
    Drained(app);
    if (!WordFits(TuningWord(app.settings, app.gen.GenFreq))) return true;
    const bool answered = SerialGenerator(app);
    unanswered_ = !answered;
    return answered;
  }
  bool PointAnswers() const override { return true; }
  void ReadPoint(App&) override {}  // the reading came with the last point
  // The output switched on is the user trying again.
  bool Open(App& app) override {
    unanswered_ = false;
    if (!SerialEnsureOpen(app)) return false;
    app.io.serial->ClearInput();
    return true;
  }
  bool Connected(App& app) override {
    return app.io.serial != nullptr && app.io.serial->IsOpen();
  }
  void Park(App& app) override {
    End(app);
    // A park after the idle exchange was put off: the port stays closed.
    idleOwed_ = false;
    if (Connected(app)) SerialClose(app);
  }
  // Put off while a reply is under way (it is filed first, as a mode
  // switch between sweeps idles before the next command) or still drains.
  void Idle(App& app) override {
    if (exchange_.active || Draining(app)) {
      idleOwed_ = true;
      return;
    }
    Drained(app);
    Idled(app);
  }
  // Put off, as the idle exchange is, while the line still carries a reply.
  // After a fault it is the user trying again: whatever the analyser may
  // still be sending is listened for first, as at the first opening.
  void Resume(App& app) override {
    if (unanswered_) {
      unanswered_ = false;
      heard_ = false;
    }
    if (Listening(app) || Draining(app)) {
      resumeOwed_ = true;
      return;
    }
    Drained(app);
    SerialResume(app);
  }
  void Release(App&) override {}

 private:
  // A fault reported once is not reported again by the idle exchange that
  // parks the analyser after it (the Hold a failed sweep sets, Exit, a mode
  // switch): one fault, one box, and no second wait for an analyser that
  // has just not answered.
  SweepResult Noted(SweepResult r) {
    if (r == SweepResult::NoAnswer) unanswered_ = true;
    if (r == SweepResult::Read) unanswered_ = false;
    return r;
  }
  void Idled(App& app) {
    if (SerialIdle(app, !unanswered_)) {
      unanswered_ = false;
      return;
    }
    unanswered_ = true;
    // Its reply may still come: the next exchange listens for it first.
    heard_ = false;
  }
  // Ends a sweep under way: the port closes, dropping what of the reply
  // has come, and the rest is given its time on the wire.
  void End(App& app) {
    if (!exchange_.active) return;
    const ReplyWait& w = exchange_.wait;
    const size_t left = w.bytes > w.got.size() ? w.bytes - w.got.size() : 0;
    endedAt_ = app.io.clock->Seconds();
    quietAt_ = endedAt_ + static_cast<double>(left) * kReplyByteSeconds +
               kQuietMarginS;
    drainEnd_ = quietAt_ + kLongestReplyS;
    exchange_ = SerialExchange{};
    SerialClose(app);
  }
  // Bytes still coming put the end of the drain off, up to the longest
  // reply's time from its start.
  bool Draining(App& app) {
    if (quietAt_ < 0) return false;
    const double now = app.io.clock->Seconds();
    if (Connected(app) && app.io.serial->InBufferCount() > 0) {
      app.io.serial->ClearInput();
      if (now < drainEnd_)
        quietAt_ = std::max(quietAt_, std::min(drainEnd_, now + kQuietMarginS));
    }
    return now < quietAt_;
  }
  // Once, before the first exchange: the port opened, anything arriving
  // within kListenPolls polls is the rest of a reply nobody here asked for,
  // drained as an ended one is. A quiet line costs those 40 ms once.
  bool Listening(App& app) {
    if (heard_ || app.io.serial == nullptr || app.io.clock == nullptr)
      return false;
    if (!SerialEnsureOpen(app)) return false;  // the exchange reports it
    heard_ = true;
    // A few polls: an adapter passes bytes on in bursts some ms apart.
    for (int k = 0; app.io.serial->InBufferCount() == 0; ++k) {
      if (k == kListenPolls) return false;
      app.io.clock->SleepMs(10);
    }
    app.io.serial->ClearInput();
    const double now = app.io.clock->Seconds();
    endedAt_ = -1;  // a reply of unknown length
    quietAt_ = now + kQuietMarginS;
    drainEnd_ = now + kLongestReplyS;
    return true;
  }
  // After a drain, what came of the ended reply is thrown away.
  void Drained(App& app) {
    if (quietAt_ < 0) return;
    quietAt_ = -1;
    endedAt_ = -1;
    if (Connected(app)) app.io.serial->ClearInput();
  }

  // Seconds one byte takes on the wire at 115200 bit/s, ten bits a byte,
  // and what an adapter may still hold back after the last one.
  static constexpr double kReplyByteSeconds = 10.0 / 115200;
  static constexpr double kQuietMarginS = 0.1;
  // The longest reply, 32766 points of four bytes, in 10 ms polls.
  static constexpr int kDrainPolls = 1200;
  static constexpr double kLongestReplyS = 32767 * 4 * kReplyByteSeconds;
  // How long the first look at an opened port listens, in 10 ms polls.
  static constexpr int kListenPolls = 4;

  SerialExchange exchange_;
  double endedAt_ = -1;      // when the reply under way was ended
  double quietAt_ = -1;      // the ended reply's last byte is through by then
  double drainEnd_ = -1;     // arriving bytes put quietAt_ off until then
  bool heard_ = false;       // the open port was looked at once
  bool idleOwed_ = false;    // an idle exchange waits for the reply or drain
  bool resumeOwed_ = false;  // so does the restart after Hold
  bool unanswered_ = false;  // a no-answer was shown; not tried again since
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
