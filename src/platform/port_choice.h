// SPDX-License-Identifier: GPL-3.0-or-later
// Which port the analyser is on: the choices the Port menu offers, their
// stored form, and how a choice overrides the settings file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/settings.h"

namespace kx {

struct PortChoice {
  int16_t type = 2;    // Port_type: 1 parallel, 2 serial
  std::string device;  // a device file, or "simulator"
  bool operator==(const PortChoice&) const = default;
};

// "serial:/dev/ttyUSB0", "parallel:simulator".
std::string EncodePortChoice(const PortChoice& choice);
// Nothing for a text that is no choice.
std::optional<PortChoice> DecodePortChoice(const std::string& text);

// The choice the settings make. A parallel port found by its base address
// has an empty device.
PortChoice PortChoiceOf(const Settings& s);
// The settings keys that choose the port, as one text to store: Port_type,
// RS_Address, RS_Device, LPT_Address and LPT_Device, one "key=value" line
// each.
std::string PortKeysOf(const Settings& s);
// Whether any key stored by PortKeysOf differs in `s` now. A text stored
// before every key counted holds the keys of its path only (RS_Address or
// LPT_Address standing for an empty device): those are compared.
bool PortKeysEdited(const std::string& stored, const Settings& s);
// A choice overrides Port_type and the device key of its path.
void ApplyPortChoice(const PortChoice& choice, Settings& s);

// The port of a --port option: a parallel port the system lists (or names
// as /dev/parportN) is on the parallel path, any other device on the serial
// path; "simulator" keeps the path the settings choose.
PortChoice PortChoiceForOption(const std::string& value, const Settings& s);

struct PortEntry {
  PortChoice choice;
  std::string caption;     // as the menu shows it
  unsigned long base = 0;  // parallel ports: base address
};

// The serial ports found (device, description, USB id), the parallel ports
// found, then the virtual analyser on either path.
std::vector<PortEntry> AvailablePorts();

// Whether the port of a choice is there now (the virtual analyser always
// is).
bool PortPresent(const PortChoice& choice);

// The caption of a choice for messages ("the serial port /dev/ttyUSB0").
std::string DescribePortChoice(const PortChoice& choice);

}  // namespace kx
