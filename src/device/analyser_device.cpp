// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/analyser_device.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <utility>

#include "link/tuning_word.h"
#include "measure/average.h"
#include "measure/bridge_cal.h"
#include "measure/reflection.h"

namespace kx {

namespace {

// A link that takes no sweep for this long (a restart or a drain takes
// well under it) has none to give: no port, or words it cannot take.
constexpr double kNothingLimitS = 5;

scpi::Setup SetupOf(const Settings& s, const SweepLimits& l) {
  scpi::Setup u;
  u.startHz = l.SweepStart;
  u.stopHz = l.SweepStop;
  u.points = s.Champ;
  u.average = 1;
  u.path = scpi::Path::Reflection;
  return u;
}

}  // namespace

AnalyserDevice::AnalyserDevice(const Settings& settings,
                               const SweepLimits& limits,
                               const LinkPorts& ports, const Locale& locale,
                               std::string model)
    : settings_(settings),
      limits_(limits),
      ports_(ports),
      locale_(locale),
      model_(std::move(model)),
      preset_(SetupOf(settings, limits)) {
  Relink();
}

AnalyserDevice::~AnalyserDevice() { Park(); }

void AnalyserDevice::Relink() { link_ = MakeLink(settings_, ports_); }

void AnalyserDevice::Wake() {
  if (link_->Start()) link_->Resume();
}

void AnalyserDevice::SetMode(Mode mode) {
  mode_ = mode;
  preset_.path = mode == Mode::Reflection ? scpi::Path::Reflection
                                          : scpi::Path::Transmission;
}

scpi::Synthesiser AnalyserDevice::Synth() const {
  return {static_cast<float>(settings_.DDS_PLL), settings_.DDS_CLOCK};
}

scpi::Setup AnalyserDevice::Current() const {
  scpi::Setup u = SetupOf(settings_, limits_);
  u.average = average_;
  u.path = mode_ == Mode::Reflection ? scpi::Path::Reflection
                                     : scpi::Path::Transmission;
  return u;
}

void AnalyserDevice::SetLimits(double startHz, double stopHz) {
  limits_.SweepStart = StoreFloat(startHz);
  limits_.SweepStop = StoreFloat(stopHz);
}

void AnalyserDevice::SetPoints(int points) {
  if (points == settings_.Champ) return;
  // The link's buffers hold Champ + 1 points: a new count is a new link on
  // the same ports, which are awake already.
  settings_.Champ = points;
  link_->Park();
  Relink();
  link_->Start();
}

void AnalyserDevice::SetAverage(int count) { average_ = std::max(1, count); }

void AnalyserDevice::SetPath(scpi::Path path) {
  if (path == scpi::Path::Reflection) {
    mode_ = Mode::Reflection;
  } else if (mode_ == Mode::Reflection) {
    mode_ = Mode::Transmission;
  }
}

bool AnalyserDevice::UseBridgeCal(const CalTaken& taken) {
  const Calibration raw = ModeCalibration(settings_, Mode::Reflection, locale_);
  auto solved = std::make_shared<const BridgeCal>(
      SolveBridgeCal(StandardSweepsOf(taken, raw), taken.kit, settings_.Z_value,
                     taken.seriesPf));
  if (solved->points.empty()) return false;
  auto c = std::make_shared<BridgeCorrection>();
  c->cal = std::move(solved);
  c->start = taken.start;
  c->stop = taken.stop;
  c->champ = taken.champ;
  bridge_ = std::move(c);
  return true;
}

Calibration AnalyserDevice::CalibrationInForce() const {
  Calibration c = ModeCalibration(settings_, mode_, locale_);
  // It covers its own frame in reflection alone (Covers): a sweep of
  // another stays as measured.
  if (mode_ == Mode::Reflection) c.bridge = bridge_;
  return c;
}

SweepPlan AnalyserDevice::Plan() const {
  SweepLimits l = limits_;
  // A start above the stop stands: a descending sweep.
  l.FreqStep = (static_cast<double>(l.SweepStop) - l.SweepStart) /
               std::max(1, settings_.Champ);
  const int16_t path = mode_ == Mode::Reflection ? 0 : 1;
  return PlanOf(l, settings_, path, mode_);
}

void AnalyserDevice::StartSweep() {
  parked_ = false;
  mean_ = SweepAverage{};
  mean_.count = average_;
  RestartAverage(mean_, meanLabel_);
  taken_ = 0;
  nothingSince_ = -1;
  phase_ = Phase::Starting;
}

void AnalyserDevice::Begin() {
  const SweepPlan plan = Plan();
  link_->SelectPath(plan.path);
  Ports io;
  io.lpt = ports_.lpt;
  io.serial = ports_.serial;
  NoteSweepCommand(mean_, AverageKey(plan.Frame(), settings_, io));
  phase_ = Phase::Pending;
}

scpi::SweepState AnalyserDevice::PollSweep() {
  switch (phase_) {
    case Phase::Idle:
      return scpi::SweepState::Done;
    case Phase::Starting: {
      Begin();
      return Filed(link_->StartSweep(Plan(), false));
    }
    case Phase::Pending:
      return Filed(link_->ContinueSweep(false));
  }
  return scpi::SweepState::Done;
}

scpi::SweepState AnalyserDevice::Filed(SweepOutcome outcome) {
  for (std::string& f : link_->TakeFaults()) faults_.push_back(std::move(f));
  switch (outcome.result) {
    case SweepResult::Pending:
      nothingSince_ = -1;
      return scpi::SweepState::Running;
    case SweepResult::NoAnswer:
      phase_ = Phase::Idle;
      return scpi::SweepState::NoAnswer;
    case SweepResult::Nothing: {
      // A restart, a drain or a first listen under way: asked again at the
      // next poll, within a bound.
      const double now = ports_.clock->Seconds();
      if (nothingSince_ < 0) nothingSince_ = now;
      phase_ = Phase::Starting;
      if (now - nothingSince_ < kNothingLimitS)
        return scpi::SweepState::Running;
      faults_.push_back(
          "The analyser took no sweep: no port to talk through, "
          "or limits its synthesiser cannot make");
      phase_ = Phase::Idle;
      return scpi::SweepState::NoAnswer;
    }
    case SweepResult::Read:
      break;
  }
  nothingSince_ = -1;
  Ports io;
  io.lpt = ports_.lpt;
  io.serial = ports_.serial;
  const std::string key = AverageKey(outcome.sweep, settings_, io);
  std::shared_ptr<const Sweep> mean =
      AverageSweep(mean_, meanLabel_, key, std::move(outcome.sweep));
  if (mean) ++taken_;
  if (!mean || taken_ < average_) {
    phase_ = Phase::Starting;
    return scpi::SweepState::Running;
  }
  phase_ = Phase::Idle;
  result_ = Measure(std::move(mean), CalibrationInForce());
  // The points the path visits: the serial analyser sweeps from the first
  // step on, the parallel path from the start itself.
  trace_ = scpi::Trace{};
  const size_t first = result_.sweep->source == SweepSource::Parallel ? 0 : 1;
  // A corrected point carries its sign; a raw one never does (one sweep
  // gives none), nor does a corrected point the calibration could not sign.
  bool everySigned = result_.corrected;
  for (size_t i = first; i < result_.points.size(); ++i) {
    const ResultPoint& p = result_.points[i];
    trace_.freq.push_back(p.valid || result_.corrected ? p.freq : kNaN);
    trace_.levelDb.push_back(p.valid ? p.level : kNaN);
    trace_.phaseDeg.push_back(p.valid ? double{p.phaseDeg} : kNaN);
    everySigned = everySigned && p.valid;
  }
  if (everySigned)
    for (size_t i = first; i < result_.points.size(); ++i) {
      const ResultPoint& p = result_.points[i];
      trace_.gamma.push_back(std::polar(std::pow(10.0, p.level / 20),
                                        p.phaseDeg * std::numbers::pi / 180));
    }
  haveTrace_ = true;
  return scpi::SweepState::Done;
}

const scpi::Trace* AnalyserDevice::LastSweep() const {
  return haveTrace_ ? &trace_ : nullptr;
}

double AnalyserDevice::Share() const {
  if (phase_ == Phase::Idle) return haveTrace_ ? 1 : 0;
  const double one = link_->SweepUnderWay() ? link_->SweepShare() : 0;
  return std::clamp((taken_ + one) / std::max(1, average_), 0.0, 1.0);
}

std::vector<std::string> AnalyserDevice::TakeFaults() {
  for (std::string& f : link_->TakeFaults()) faults_.push_back(std::move(f));
  std::vector<std::string> out;
  out.swap(faults_);
  return out;
}

bool AnalyserDevice::StartGenerator(double hz) {
  parked_ = false;
  phase_ = Phase::Idle;
  link_->Park();
  generatorWord_ = TuningWord(settings_, hz);
  generatorRetune_ = true;
  if (!WordFits(generatorWord_)) {
    faults_.push_back("The synthesiser cannot make that frequency");
    return false;
  }
  if (!link_->Open()) return false;
  return GeneratorTick();
}

bool AnalyserDevice::GeneratorTick() {
  const bool retuned = std::exchange(generatorRetune_, false);
  // An analyser that does not answer holds its word without another load.
  if (!retuned && !link_->PointAnswers()) return true;
  return link_->Point(generatorWord_, retuned);
}

void AnalyserDevice::Park(double waitS) {
  if (parked_ || !link_) return;
  parked_ = true;
  phase_ = Phase::Idle;
  AnalyserLink& link = *link_;
  link.Release();
  if (!link.Quiet()) {
    // An analyser still sending hears no idle command: the reply under way
    // ends, and the rest of it is given its time on the wire.
    if (link.SweepUnderWay()) link.Park();
    const double until = ports_.clock->Seconds() + waitS;
    while (!link.Quiet() && ports_.clock->Seconds() < until)
      ports_.clock->SleepMs(10);
  }
  if (link.Quiet()) link.Idle(limits_.SweepStart);
  link.Park();
  link.Release();
  for (std::string& f : link.TakeFaults()) faults_.push_back(std::move(f));
}

}  // namespace kx
