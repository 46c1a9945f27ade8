// SPDX-License-Identifier: GPL-3.0-or-later
// The analyser as a device without a window: the window's link, its plan of
// a sweep, its mean and its one mapping to a result, driven by korvex-cli
// and by the SCPI server. It sweeps in its own time (StartSweep, then
// PollSweep between the caller's waits), so a caller with an event loop
// goes on meanwhile.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/cal_kit.h"
#include "core/control.h"
#include "core/outside_interfaces.h"
#include "link/analyser_link.h"
#include "measure/bridge_correction.h"
#include "measure/result.h"
#include "model/app.h"
#include "model/settings.h"
#include "scpi/instrument.h"

namespace kx {

class AnalyserDevice : public scpi::Instrument {
 public:
  // `settings` and `limits` as LoadSettings gave them (the options applied):
  // they are the preset. `model` is the name *IDN? gives.
  AnalyserDevice(const Settings& settings, const SweepLimits& limits,
                 const LinkPorts& ports, const Locale& locale,
                 std::string model);
  ~AnalyserDevice() override;
  AnalyserDevice(const AnalyserDevice&) = delete;
  AnalyserDevice& operator=(const AnalyserDevice&) = delete;

  // The mode the sweeps are filed and measured in: Reflection, Transmission
  // or Xtal (the transmission path, the crystal's offset).
  void SetMode(Mode mode);
  Mode CurrentMode() const { return mode_; }

  // Wakes the port as the window's start does, and releases Hold at once:
  // on the serial path the restart's commands go out with the first polls.
  void Wake();

  std::string Model() const override { return model_; }
  scpi::Synthesiser Synth() const override;
  scpi::Setup Current() const override;
  scpi::Setup Preset() const override { return preset_; }
  void SetLimits(double startHz, double stopHz) override;
  void SetPoints(int points) override;
  void SetAverage(int count) override;
  void SetPath(scpi::Path path) override;
  void StartSweep() override;
  scpi::SweepState PollSweep() override;
  const scpi::Trace* LastSweep() const override;

  // The last sweep taken whole (the mean of its sweeps), under the mode's
  // calibration; an empty result before the first.
  const Result& LastResult() const { return result_; }
  // A bridge calibration read from a .cal file, solved under the detector's
  // mapping as the window solves a recalled one (its own kit, no port
  // extension, no sign check). It corrects the reflection sweeps over its
  // own frame: the points whose sign needs no check take the corrected
  // value, the others none. False, with nothing changed, when it holds no
  // point to correct with.
  bool UseBridgeCal(const CalTaken& taken);
  // The calibration the results are measured under.
  Calibration CalibrationInForce() const;
  // The settings in force: the file's with the setup applied.
  const Settings& SettingsInForce() const { return settings_; }
  // How far the sweep under way is, 0 to 1, the sweeps of the mean
  // included.
  double Share() const;
  // What the link had to say of its faults since the last call, in order.
  std::vector<std::string> TakeFaults();

  // The generator's output at `hz`, sent again by each GeneratorTick (an
  // analyser that answers wants every point). False when the output cannot
  // be on (no port, no answer): TakeFaults says why.
  bool StartGenerator(double hz);
  bool GeneratorTick();

  // Parks the analyser, as the window's exit does: a reply under way ends,
  // the rest of it is given its time on the wire (at most `waitS`), then the
  // idle exchange, the idle load and the control lines at rest. Once only;
  // the destructor parks too.
  void Park(double waitS = 2);

 private:
  void Relink();
  SweepPlan Plan() const;
  void Begin();
  scpi::SweepState Filed(SweepOutcome outcome);

  Settings settings_;
  SweepLimits limits_;
  LinkPorts ports_;
  Locale locale_;
  std::string model_;
  scpi::Setup preset_;
  Mode mode_ = Mode::Reflection;
  int average_ = 1;
  std::shared_ptr<AnalyserLink> link_;
  std::shared_ptr<const BridgeCorrection> bridge_;

  enum class Phase : uint8_t { Idle, Starting, Pending };
  Phase phase_ = Phase::Idle;
  SweepAverage mean_;
  Control meanLabel_;  // the window's "Average k/N", which nobody reads here
  int taken_ = 0;      // sweeps of the mean under way read so far
  double nothingSince_ = -1;  // since when the link has taken no sweep
  std::vector<std::string> faults_;
  Result result_;
  scpi::Trace trace_;
  bool haveTrace_ = false;
  bool parked_ = false;
  int64_t generatorWord_ = 0;
  bool generatorRetune_ = false;
};

}  // namespace kx
