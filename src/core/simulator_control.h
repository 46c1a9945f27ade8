// The virtual analyser's connections, as the program's menu switches them.
// Null in Ports where there is no virtual analyser at all.
#pragma once

#include <string>

namespace kx {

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
};

}  // namespace kx
