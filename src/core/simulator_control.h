// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual analyser's connections, as the program's menu switches them.
// Null in Ports where there is no virtual analyser at all.
#pragma once

#include <optional>
#include <string>

namespace kx {

// A Touchstone file connected as a device: where it lies and what it covers.
struct FileRange {
  std::string path;
  double lowest = 0, highest = 0;  // Hz
  std::string span;                // "1 MHz to 30 MHz"
  std::string text;                // "1 MHz to 30 MHz, 59 points"
};

class SimulatorControl {
 public:
  virtual ~SimulatorControl() = default;
  // The virtual analyser is the port the program sweeps on.
  virtual bool InUse() const = 0;
  // What is connected, by the names of the [SIMULATOR] keys Load and
  // Through ("antenna", "crystal", ...).
  virtual std::string Load() const = 0;
  virtual std::string Through() const = 0;
  // Connects another device from the next reading on; an unknown name
  // changes nothing.
  virtual void SetLoad(const std::string& name) = 0;
  virtual void SetThrough(const std::string& name) = 0;

  // Connects the Touchstone file at `path` as the reflection load ("file")
  // or the through. True with `message` naming the file and its range; false
  // with the reason, and what was connected stays.
  virtual bool SetLoadFile(const std::string& path, std::string& message) = 0;
  virtual bool SetThroughFile(const std::string& path,
                              std::string& message) = 0;
  // The files last connected (empty for none).
  virtual std::string LoadFile() const = 0;
  virtual std::string ThroughFile() const = 0;
  // The file the reflection load (`through`: the through) is read from,
  // while "file" is what is connected there.
  virtual std::optional<FileRange> FileInUse(bool through) const = 0;

  // The reflection bridge, by the names of the [SIMULATOR] key Bridge
  // ("ideal", "file"). SetBridgeFile puts the error box of the .s2p at
  // `path` in, as SetLoadFile does a load; SetBridge("ideal") takes it out.
  virtual std::string Bridge() const = 0;
  virtual void SetBridge(const std::string& name) = 0;
  virtual bool SetBridgeFile(const std::string& path, std::string& message) = 0;
  virtual std::string BridgeFile() const = 0;

  // The capacitor in series with the reflection load: its value in pF,
  // which the next insertion uses, and whether it is in.
  virtual double SeriesCapacitorPf() const = 0;
  virtual void SetSeriesCapacitorPf(double pF) = 0;
  virtual bool SeriesCapacitorIn() const = 0;
  virtual void InsertSeriesCapacitor(bool in) = 0;
};

}  // namespace kx
