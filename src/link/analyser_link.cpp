// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/analyser_link.h"

#include <algorithm>
#include <cmath>

#include "link/lpt_bus.h"
#include "link/lpt_sweep.h"
#include "link/serial_link.h"
#include "link/tuning_word.h"

namespace kx {

namespace {

// The reading at index i of the buffers; 0 where there is none.
PointReading ReadingAt(const LinkBuffers& b, size_t i) {
  PointReading r;
  if (i < b.Adc_mag.size()) r.mag = b.Adc_mag[i];
  if (i < b.Adc_ph.size()) r.ph = b.Adc_ph[i];
  return r;
}

// Nothing on the parallel path answers: the program clocks every word out
// and every reading in.
class ParallelLink : public AnalyserLink {
 public:
  ParallelLink(const Settings& settings, const LinkPorts& ports) {
    line_.bus = LptBus{ports.lpt, settings.LPT_Address};
    line_.clock = ports.clock;
    line_.buffers = LinkBuffers::For(settings.Champ);
  }
  // Nothing on this path needs a command pause.
  bool Start() override {
    LptWake(line_.bus, line_.clock, 0);
    LptClearLoad(line_.bus);
    return false;
  }
  void SelectPath(int16_t path) override { LptSetPath(line_.bus, path); }
  SweepOutcome RunSweep(const SweepPlan& plan, bool hold) override {
    run_ = LptRun{};
    line_.buffers.Fit(plan.champ);
    SweepOutcome o;
    o.sweep = plan.Frame();
    LptSweep(line_, plan, !hold, o.sweep);
    o.result = hold ? SweepResult::Nothing : SweepResult::Read;
    return o;
  }
  // A sweep runs in slices of kSliceMs on the clock, port time and pauses
  // alike, one a tick; a sweep that ends within its first slice is read at
  // once, as RunSweep reads it. The sweep is filed whole, in the frame it
  // started with. On Hold the words go out with their pauses in the same
  // slices, and nothing is read.
  SweepOutcome StartSweep(const SweepPlan& plan, bool hold) override {
    if (line_.clock == nullptr) return RunSweep(plan, hold);
    const double begun = line_.clock->Seconds();
    line_.buffers.Fit(plan.champ);
    if (!LptRunStart(line_, plan, !hold, run_)) return {};
    return Slice(begun);
  }
  SweepOutcome ContinueSweep(bool hold) override {
    if (!run_.active) return {};
    // Hold set or released by other means than its click: the sweep under
    // way no longer is the one wanted, and the next starts afresh.
    if (hold == run_.measure) {
      run_ = LptRun{};
      return {};
    }
    return Slice(line_.clock->Seconds());
  }
  bool SweepUnderWay() const override { return run_.active; }
  bool SweepInSlices() const override { return run_.active; }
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
  bool Point(int64_t word, bool retuned) override {
    if (!retuned) return true;
    // A word that does not fit leaves the synthesiser on its old word.
    if (WordFits(word)) DdsLoad(line_.bus, word);
    return true;
  }
  bool PointAnswers() const override { return false; }
  PointReading ReadPoint() override {
    AdcRead(line_.bus, line_.buffers, 1);
    return ReadingAt(line_.buffers, 1);
  }
  bool Open() override { return true; }
  bool Connected() override { return false; }
  // Ends a sweep under way at once: none of it is filed.
  void Park() override {
    run_ = LptRun{};
    DdsIdle(line_.bus);
  }
  void Idle(float) override {}
  // Released from Hold: the words still going out unread give way to a
  // measured sweep at the next tick.
  void Resume() override {
    if (run_.active && !run_.measure) run_ = LptRun{};
  }
  void Release() override { LptControl(line_.bus, 1); }
  LinkBuffers& Buffers() override { return line_.buffers; }

 private:
  SweepOutcome Slice(double begun) {
    SweepOutcome o;
    if (!LptRunOn(line_, run_, begun + kSliceMs / 1000.0)) {
      o.result = SweepResult::Pending;
      return o;
    }
    if (run_.measure) {
      o.result = SweepResult::Read;
      o.sweep = std::move(run_.sweep);
    }
    run_ = LptRun{};
    return o;
  }

  // The work a tick may do on the bus: the window answers between slices.
  static constexpr double kSliceMs = 15;

  LptLine line_;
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
  SerialLink(const Settings& settings, const LinkPorts& ports) {
    line_.port = ports.serial;
    line_.clock = ports.clock;
    line_.buffers = LinkBuffers::For(settings.Champ);
  }
  // The analyser takes a command line by line, a millisecond apart.
  bool Start() override {
    line_.CommandPause = 1;
    return true;
  }
  void SelectPath(int16_t) override {}  // the path travels with each command
  SweepOutcome RunSweep(const SweepPlan& plan, bool hold) override {
    End();
    SweepOutcome o;
    o.sweep = plan.Frame();
    if (hold) return o;
    // A sweep that must wait for the analyser holds the caller anyway.
    while (CarryRestart()) line_.clock->SleepMs(1);
    for (int k = 0; Draining() && k < kDrainPolls; ++k)
      line_.clock->SleepMs(10);
    Drained();
    line_.buffers.Fit(plan.champ);
    o.result = Noted(SerialSweep(line_, plan, o.sweep));
    return o;
  }
  SweepOutcome StartSweep(const SweepPlan& plan, bool hold) override {
    End();
    if (CarryRestart()) return {};
    if (!hold && Listening()) return {};
    if (Draining()) return {};
    Drained();
    if (resumeOwed_) {
      resumeOwed_ = false;
      Restart();
      if (CarryRestart()) return {};
    }
    if (idleOwed_) {
      idleOwed_ = false;
      Idled(plan.start);
    }
    if (hold) return {};
    line_.buffers.Fit(plan.champ);
    SweepOutcome o;
    o.result = SerialSweepStart(line_, exchange_, plan);
    if (o.result != SweepResult::Pending) {
      Noted(o.result);
      return o;
    }
    // The first look at once, as a sweep that holds the caller makes it.
    return Look();
  }
  SweepOutcome ContinueSweep(bool) override { return Look(); }
  bool SweepUnderWay() const override { return exchange_.active; }
  bool Busy() const override { return restartNext_ >= 0; }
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
  bool Quiet() override {
    return !exchange_.active && !CarryRestart() && !Draining();
  }
  bool Point(int64_t word, bool) override {
    End();
    // The point goes out with a later tick, once the analyser listens.
    if (CarryRestart() || Listening() || Draining()) return true;
    Drained();
    if (!WordFits(word)) return true;
    const bool answered = SerialGenerator(line_, word);
    unanswered_ = !answered;
    return answered;
  }
  bool PointAnswers() const override { return true; }
  // The reading came with the last point.
  PointReading ReadPoint() override { return ReadingAt(line_.buffers, 1); }
  // The output switched on is the user trying again.
  bool Open() override {
    unanswered_ = false;
    if (!SerialEnsureOpen(line_)) return false;
    line_.port->ClearInput();
    return true;
  }
  bool Connected() override {
    return line_.port != nullptr && line_.port->IsOpen();
  }
  // A restart under way sends no more commands, though the analyser still
  // has its pause after the last one sent.
  void Park() override {
    End();
    if (Busy()) restartNext_ = kResumeCommands;
    // A park after the idle exchange was put off: the port stays closed.
    idleOwed_ = false;
    if (Connected()) SerialClose(line_);
  }
  // Put off while a reply is under way (it is filed first, as a mode
  // switch between sweeps idles before the next command) or still drains.
  // It ends a restart under way: no more of its commands go, and the
  // analyser has the rest of its pause after the last one first.
  void Idle(float sweepStart) override {
    if (Busy()) {
      const double left = restartDue_ - line_.clock->Seconds();
      if (left > 0)
        line_.clock->SleepMs(static_cast<int>(std::ceil(left * 1000)));
      restartNext_ = -1;
    }
    if (exchange_.active || Draining()) {
      idleOwed_ = true;
      return;
    }
    Drained();
    Idled(sweepStart);
  }
  // Put off, as the idle exchange is, while the line still carries a reply
  // or an earlier restart's pause. After a fault it is the user trying
  // again: whatever the analyser may still be sending is listened for
  // first, as at the first opening; and a port that still will not open is
  // news to them, though a tick's retry never is.
  void Resume() override {
    line_.serialOpenReported = false;
    if (unanswered_) {
      unanswered_ = false;
      heard_ = false;
    }
    if (CarryRestart() || Listening() || Draining()) {
      resumeOwed_ = true;
      return;
    }
    Drained();
    Restart();
  }
  void Release() override {}
  LinkBuffers& Buffers() override { return line_.buffers; }
  int16_t CommandPause() const override { return line_.CommandPause; }
  std::vector<std::string> TakeFaults() override {
    std::vector<std::string> out;
    out.swap(line_.faults);
    return out;
  }

 private:
  // The restart runs one command a step, the first at once: the window
  // runs during the analyser's pauses, which the clock keeps.
  void Restart() {
    if (line_.port == nullptr || line_.clock == nullptr) return;
    restartNext_ = 0;
    restartDue_ = -1;
    CarryRestart();
  }
  // Sends the restart's next command when its pause is over; true while the
  // restart, its last pause included, is under way.
  bool CarryRestart() {
    if (restartNext_ < 0) return false;
    if (line_.clock->Seconds() < restartDue_) return true;
    if (restartNext_ >= kResumeCommands ||
        !SerialResumeCommand(line_, restartNext_)) {
      restartNext_ = -1;
      return false;
    }
    ++restartNext_;
    restartDue_ = line_.clock->Seconds() + kResumePauseMs / 1000.0;
    return true;
  }
  SweepOutcome Look() {
    SweepOutcome o;
    o.result = Noted(SerialSweepLook(line_, exchange_, o.sweep));
    return o;
  }
  // A fault reported once is not reported again by the idle exchange that
  // parks the analyser after it (the Hold a failed sweep sets, Exit, a mode
  // switch): one fault, one box, and no second wait for an analyser that
  // has just not answered.
  SweepResult Noted(SweepResult r) {
    if (r == SweepResult::NoAnswer) unanswered_ = true;
    if (r == SweepResult::Read) unanswered_ = false;
    return r;
  }
  void Idled(float sweepStart) {
    if (SerialIdle(line_, sweepStart, !unanswered_)) {
      unanswered_ = false;
      return;
    }
    unanswered_ = true;
    // Its reply may still come: the next exchange listens for it first.
    heard_ = false;
  }
  // Ends a sweep under way: the port closes, dropping what of the reply
  // has come, and the rest is given its time on the wire.
  void End() {
    if (!exchange_.active) return;
    const ReplyWait& w = exchange_.wait;
    const size_t left = w.bytes > w.got.size() ? w.bytes - w.got.size() : 0;
    endedAt_ = line_.clock->Seconds();
    quietAt_ = endedAt_ + static_cast<double>(left) * kReplyByteSeconds +
               kQuietMarginS;
    drainEnd_ = quietAt_ + kLongestReplyS;
    exchange_ = SerialExchange{};
    SerialClose(line_);
  }
  // Bytes still coming put the end of the drain off, up to the longest
  // reply's time from its start.
  bool Draining() {
    if (quietAt_ < 0) return false;
    const double now = line_.clock->Seconds();
    if (Connected() && line_.port->InBufferCount() > 0) {
      line_.port->ClearInput();
      if (now < drainEnd_)
        quietAt_ = std::max(quietAt_, std::min(drainEnd_, now + kQuietMarginS));
    }
    return now < quietAt_;
  }
  // Once, before the first exchange: the port opened, anything arriving
  // within kListenPolls polls is the rest of a reply nobody here asked for,
  // drained as an ended one is. A quiet line costs those 40 ms once.
  bool Listening() {
    if (heard_ || line_.port == nullptr || line_.clock == nullptr) return false;
    if (!SerialEnsureOpen(line_)) return false;  // the exchange reports it
    heard_ = true;
    // A few polls: an adapter passes bytes on in bursts some ms apart.
    for (int k = 0; line_.port->InBufferCount() == 0; ++k) {
      if (k == kListenPolls) return false;
      line_.clock->SleepMs(10);
    }
    line_.port->ClearInput();
    const double now = line_.clock->Seconds();
    endedAt_ = -1;  // a reply of unknown length
    quietAt_ = now + kQuietMarginS;
    drainEnd_ = now + kLongestReplyS;
    return true;
  }
  // After a drain, what came of the ended reply is thrown away.
  void Drained() {
    if (quietAt_ < 0) return;
    quietAt_ = -1;
    endedAt_ = -1;
    if (Connected()) line_.port->ClearInput();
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

  SerialLine line_;
  SerialExchange exchange_;
  double endedAt_ = -1;      // when the reply under way was ended
  double quietAt_ = -1;      // the ended reply's last byte is through by then
  double drainEnd_ = -1;     // arriving bytes put quietAt_ off until then
  bool heard_ = false;       // the open port was looked at once
  bool idleOwed_ = false;    // an idle exchange waits for the reply or drain
  bool resumeOwed_ = false;  // so does the restart after Hold
  int restartNext_ = -1;     // the restart's next command; -1: none runs
  double restartDue_ = -1;   // when it, or what follows the last, may go
  bool unanswered_ = false;  // a no-answer was shown; not tried again since
};

// Any other port type: no analyser is connected. The start-up still pulses
// the parallel control lines, as on every path but the serial one.
class NoLink : public AnalyserLink {
 public:
  NoLink(const Settings& settings, const LinkPorts& ports)
      : bus_{ports.lpt, settings.LPT_Address},
        clock_(ports.clock),
        buffers_(LinkBuffers::For(settings.Champ)) {}
  bool Start() override {
    LptWake(bus_, clock_, 0);
    return false;
  }
  void SelectPath(int16_t) override {}
  SweepOutcome RunSweep(const SweepPlan& plan, bool) override {
    SweepOutcome o;
    o.sweep = plan.Frame();
    return o;
  }
  bool Point(int64_t, bool) override { return true; }
  bool PointAnswers() const override { return false; }
  PointReading ReadPoint() override { return ReadingAt(buffers_, 1); }
  bool Open() override { return true; }
  bool Connected() override { return false; }
  void Park() override {}
  void Idle(float) override {}
  void Resume() override {}
  void Release() override {}
  LinkBuffers& Buffers() override { return buffers_; }

 private:
  LptBus bus_;
  Clock* clock_;
  LinkBuffers buffers_;
};

}  // namespace

std::shared_ptr<AnalyserLink> MakeLink(const Settings& settings,
                                       const LinkPorts& ports) {
  switch (PathOf(settings)) {
    case PortPath::Parallel:
      return std::make_shared<ParallelLink>(settings, ports);
    case PortPath::Serial:
      return std::make_shared<SerialLink>(settings, ports);
    case PortPath::None:
      break;
  }
  return std::make_shared<NoLink>(settings, ports);
}

}  // namespace kx
