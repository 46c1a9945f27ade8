// SPDX-License-Identifier: GPL-3.0-or-later
// Owns the analyser's ports for the whole run: the first ones, opened only
// once the settings are read, and those chosen later in the Port menu.
#pragma once

#include <memory>
#include <string>

#include "platform/backends.h"
#include "platform/lazy_ports.h"
#include "platform/port_choice.h"

namespace kx {

struct App;
class UserState;
namespace sim {
class SimSwitch;
}

class PortKeeper {
 public:
  // `state` (may be null) remembers the choice for the next start; `clock`
  // times the virtual analyser's replies.
  PortKeeper(std::string iniPath, Clock& clock, Dialogs& dialogs,
             UserState* state, sim::SimSwitch* simSwitch = nullptr);
  ~PortKeeper();
  PortKeeper(const PortKeeper&) = delete;
  PortKeeper& operator=(const PortKeeper&) = delete;

  // The ports to build the App on: proxies whose back ends are made on
  // first use. Then Attach the App.
  PortIo* FirstLpt() { return lazyLpt_.get(); }
  SerialPort* FirstSerial() { return lazySerial_.get(); }
  void Attach(App& app) { app_ = &app; }

  // Right after the settings are read: a --port option, else the port
  // remembered from the Port menu, overrides the settings file's choice. A
  // remembered port that is gone gives one warning and leaves the file's.
  // The file's port keys edited since the choice was made drop the choice:
  // the file wins. lblPortStatus says which port is in use and why.
  void ChooseAtStart(const std::string& portOption);

  PortChoice Current() const;
  // The Port menu's entry for the port in use, for when the ports found do
  // not include it (a device the system does not list, or gone).
  PortEntry InUseEntry() const;
  // Also true for the parallel port the settings find by its base address.
  bool IsCurrent(const PortEntry& entry) const;
  // The Port menu's choice: the program moves to that port now and at the
  // next start. Choosing the port in use changes nothing. A new port that
  // cannot be had is reported by ShowPending, so the window can show the
  // switch (Hold checked) before the box.
  void Use(const PortChoice& choice);
  void ShowPending();
  // Whether the port in use is a virtual analyser (the Virtual analyser
  // menu switches what it has connected).
  bool VirtualInUse() const;

 private:
  Backends& First();
  void ShowWarnings(const Backends& b);
  // The virtual analysers of `b` follow the Virtual analyser menu, or no
  // longer.
  void Attach(const Backends& b);
  void Detach(const Backends* b);

  enum class Why { File, Menu, Option };
  void ShowStatus(Why why);

  std::string iniPath_;
  std::string fileKeys_;  // the settings file's port keys (PortKeysOf)
  Clock& clock_;
  Dialogs& dialogs_;
  UserState* state_;
  sim::SimSwitch* simSwitch_;
  App* app_ = nullptr;
  std::unique_ptr<Backends> first_;
  std::unique_ptr<LazyPortIo> lazyLpt_;
  std::unique_ptr<LazySerialPort> lazySerial_;
  std::unique_ptr<Backends> current_;  // after a switch
  bool pending_ = false;
};

}  // namespace kx
