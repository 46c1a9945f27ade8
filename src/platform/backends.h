// SPDX-License-Identifier: GPL-3.0-or-later
// The ports the program runs on, chosen from the settings: the real
// parallel and serial ports, or the built-in virtual analyser on either
// path (device "simulator").
#pragma once

#include <memory>
#include <string>

#include "core/outside_interfaces.h"
#include "model/settings.h"

namespace kx {

namespace sim {
class VirtualAnalyser;
}

struct Backends {
  std::unique_ptr<PortIo> lpt;
  std::unique_ptr<SerialPort> serial;
  // Set when the parallel port was wanted (Port_type 1) but could not be
  // had: one line naming the port and the reason, to be shown once at
  // start-up. The bus then behaves as an unconnected port.
  std::string lptWarning;
  // Lines about unreadable [SIMULATOR] keys (empty when all were fine).
  std::string simWarnings;
  // The virtual analysers behind the ports, where there are any; owned by
  // `serial` and `lpt`.
  sim::VirtualAnalyser* simSerial = nullptr;
  sim::VirtualAnalyser* simLpt = nullptr;
};

// Serial: RS_Device when set ("simulator" for the virtual analyser), else
// the port numbered by RS_Address once the program sets it. Parallel, only
// with Port_type 1: LPT_Device when set ("simulator" for the virtual
// analyser), else the port whose base address is LPT_Address; with another
// Port_type the parallel port is not touched and the bus is unconnected.
// The virtual analyser's loads come from the [SIMULATOR] section of
// `iniPath`; its serial replies are timed on `clock`, which must outlive
// the result.
Backends MakeBackends(const Settings& settings, const std::string& iniPath,
                      Clock& clock);

inline constexpr const char* kSimulatorDevice = "simulator";

}  // namespace kx
