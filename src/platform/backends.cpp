// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/backends.h"

#include "platform/lpt_port.h"
#include "platform/qt_serial_port.h"
#include "sim/sim_config.h"
#include "sim/virtual_bus.h"
#include "sim/virtual_serial.h"

namespace kx {

// Builds the serial and parallel back ends from the settings. The serial one is made whichever
// path is set, while a simulated or real parallel port needs the parallel path. Both simulators
// share one config, read only if at least one is wanted. Each branch fills its port, so neither is
// left null.
Backends MakeBackends(const Settings& settings, const std::string& iniPath,
                      Clock& clock) {
  Backends b;
  const bool simSerial = settings.RS_Device == kSimulatorDevice;
  const bool simLpt = PathOf(settings) == PortPath::Parallel &&
                      settings.LPT_Device == kSimulatorDevice;
  sim::SimConfig config;
  if (simSerial || simLpt) config = sim::ReadSimConfig(iniPath, &b.simWarnings);

  if (simSerial) {
    auto port = std::make_unique<sim::VirtualSerial>(settings, config, clock);
    // Taken before the move; the object keeps its address and now belongs to b.serial.
    b.simSerial = &port->firmware().analyser();
    b.serial = std::move(port);
  } else {
    b.serial = std::make_unique<QtSerialPort>(settings.RS_Device);
  }

  if (simLpt) {
    auto bus = std::make_unique<sim::VirtualBus>(settings, config);
    b.simLpt = &bus->analyser();
    b.lpt = std::move(bus);
  } else if (PathOf(settings) == PortPath::Parallel) {
    LptOpenResult r = OpenParallelPort(
        static_cast<uint16_t>(settings.LPT_Address), settings.LPT_Device);
    b.lpt = std::move(r.port);
    b.lptWarning = std::move(r.warning);
  } else {
    b.lpt = std::make_unique<NullPortIo>();
  }
  return b;
}

}  // namespace kx
