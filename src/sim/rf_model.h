// SPDX-License-Identifier: GPL-3.0-or-later
// The devices the virtual analyser can have connected, as complex
// coefficients against 50 ohm: the reflection coefficient of the load on the
// bridge, the transmission coefficient of the device on the transmission
// path.
#pragma once

#include <complex>
#include <memory>
#include <utility>

#include "sim/sim_config.h"

namespace kx::sim {

using Complex = std::complex<double>;

enum class Path { Reflection, Transmission };

constexpr double kZ0 = 50;
constexpr double kLight = 299792458;  // m/s

class RfModel {
 public:
  explicit RfModel(const SimConfig& config);

  // Gamma of the reflection-path load at f (Hz).
  Complex Reflection(double f) const;
  // What the bridge reads of that load: Gamma itself through an ideal
  // bridge, else through the bridge's error box.
  Complex AtBridge(double f) const;
  // S21 of the transmission-path device at f.
  Complex Transmission(double f) const;
  // What the detector sees on a path.
  Complex Coefficient(double f, Path path) const {
    return path == Path::Reflection ? AtBridge(f) : Transmission(f);
  }

  // What a perfect instrument shows for the reflection-path load (whatever
  // the bridge).
  Complex Impedance(double f) const;
  double Swr(double f) const;
  // Frequency of the lowest SWR between lo and hi.
  double SwrMinimumFrequency(double lo, double hi) const;

  // Frequency span of one full phase period of the open-ended cable (the
  // round trip grows by one wavelength).
  double CablePhasePeriod() const;

  const SimConfig& config() const { return config_; }
  // What is connected may change between two sweeps.
  void SetLoad(ReflectionLoad load) { config_.load = load; }
  void SetThrough(ThroughLoad through) { config_.through = through; }
  // The devices that Load=file and Through=file connect.
  void SetLoadFile(std::shared_ptr<const FileDevice> device) {
    config_.loadFile = std::move(device);
  }
  void SetThroughFile(std::shared_ptr<const FileDevice> device) {
    config_.throughFile = std::move(device);
  }
  // The series capacitor, F; 0 takes it out.
  void SetSeriesC(double farad) { config_.seriesC = farad; }
  // The bridge, and the error box that Bridge::File uses.
  void SetBridge(Bridge bridge) { config_.bridge = bridge; }
  void SetBridgeFile(std::shared_ptr<const FileBridge> box) {
    config_.bridgeFile = std::move(box);
  }

 private:
  // e^(-gamma l) of a 50 ohm line of length l.
  Complex Line(double f, double length) const;
  Complex AntennaImpedance(double f) const;
  Complex CrystalImpedance(double f) const;
  Complex LoadReflection(double f) const;

  SimConfig config_;
  double antL_ = 0, antC_ = 0;
  double crystalL_ = 0, crystalC_ = 0;
};

// Gamma of an impedance against 50 ohm.
Complex GammaOf(Complex z);

}  // namespace kx::sim
