// SPDX-License-Identifier: GPL-3.0-or-later
// The parallel port through libieee1284 (ppdev underneath, so no root is
// needed), and the bus of a port that could not be had.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/outside_interfaces.h"
#include "model/settings.h"

namespace kx {

// An unconnected port: writes go nowhere, reads give 0.
class NullPortIo : public PortIo {
 public:
  void Out(uint16_t, uint8_t) override {}
  uint8_t In(uint16_t) override { return 0; }
};

// Conversions between PC register values, which the program writes and
// reads, and the library's line values (some lines are inverted by the
// port hardware).
uint8_t ControlLinesFromRegister(uint8_t reg);
uint8_t StatusRegisterFromLines(int lines);

struct LptOpenResult {
  std::unique_ptr<PortIo> port;  // never null: a NullPortIo on failure
  std::string warning;           // empty when the port was opened
};

// Opens the port named by `device` (a device file such as /dev/parport0, or
// a port name such as parport0), or, when it is empty, the port whose base
// address is `baseAddress`. The port is claimed for the program's lifetime.
// Register accesses are made at `baseAddress`, +1 and +2 whichever way the
// port was found.
LptOpenResult OpenParallelPort(uint16_t baseAddress, const std::string& device);

// The parallel ports the library finds on this system (none when it finds
// none or cannot look).
struct ParallelPortInfo {
  std::string device;       // the device file, or the library's name
  std::string description;  // name, device file and base address
  unsigned long base = 0;
};
std::vector<ParallelPortInfo> ListParallelPorts();
// Whether `device` names one of `ports`, as OpenParallelPort would match it.
bool NamesParallelPort(const std::vector<ParallelPortInfo>& ports,
                       const std::string& device);

}  // namespace kx
