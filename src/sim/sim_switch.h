// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime switch of what the virtual analyser has connected. The
// program may hold one analyser per port path; all of them follow the
// choice, so that a switch of the port in use finds the same devices.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/simulator_control.h"
#include "sim/analyser.h"

namespace kx::sim {

class SimSwitch : public SimulatorControl {
 public:
  // The first analyser attached gives the choice (its [SIMULATOR] keys);
  // later ones are switched to it. The analysers must outlive the switch's
  // use.
  void Attach(VirtualAnalyser& analyser);
  // Before an attached analyser goes; the choice stays for those attached
  // later.
  void Detach(const VirtualAnalyser& analyser);

  // Whether the port in use is one of the attached analysers; without it,
  // any attached analyser counts as in use.
  std::function<bool()> inUse;

  bool InUse() const override;
  std::string Load() const override;
  std::string Through() const override;
  void SetLoad(const std::string& name) override;
  void SetThrough(const std::string& name) override;
  bool SetLoadFile(const std::string& path, std::string& message) override;
  bool SetThroughFile(const std::string& path, std::string& message) override;
  std::string LoadFile() const override;
  std::string ThroughFile() const override;
  std::string Bridge() const override;
  void SetBridge(const std::string& name) override;
  bool SetBridgeFile(const std::string& path, std::string& message) override;
  std::string BridgeFile() const override;
  std::optional<FileRange> FileInUse(bool through) const override;
  double SeriesCapacitorPf() const override { return seriesPf_; }
  void SetSeriesCapacitorPf(double pF) override;
  bool SeriesCapacitorIn() const override { return seriesIn_; }
  void InsertSeriesCapacitor(bool in) override;

  // The value the series capacitor takes when the settings give none.
  static constexpr double kDefaultSeriesPf = 100;

 private:
  std::vector<VirtualAnalyser*> analysers_;
  bool chosen_ = false;
  ReflectionLoad load_ = ReflectionLoad::Antenna;
  ThroughLoad through_ = ThroughLoad::Cable;
  std::shared_ptr<const FileDevice> loadFile_, throughFile_;
  sim::Bridge bridge_ = sim::Bridge::Ideal;
  std::shared_ptr<const FileBridge> bridgeFile_;
  double seriesPf_ = kDefaultSeriesPf;
  bool seriesIn_ = false;

  void Apply(VirtualAnalyser& a) const;
};

}  // namespace kx::sim
