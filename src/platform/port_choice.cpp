// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/port_choice.h"

#include <QSerialPortInfo>
#include <cstdio>
#include <filesystem>
#include <map>

#include "core/shown_text.h"
#include "core/tr.h"
#include "platform/backends.h"
#include "platform/lpt_port.h"
#include "platform/qt_serial_port.h"

namespace kx {

namespace {

// Turns a port choice into stored text and back, reads it from the settings or puts it into them,
// and lists the ports a user can pick. Encoding and decoding share the two tags below, so they
// must change together. The type, 1 parallel or 2 serial, always travels with the device, because
// the virtual analyser has the same device name on both paths. PortKeysOf takes a text picture of
// the port settings, which PortKeysEdited later compares with the current ones. Nothing is cached
// here: the port lists are asked for anew on each call.
constexpr const char* kSerialTag = "serial:";
constexpr const char* kParallelTag = "parallel:";

// Both identifiers are 16 bits wide, so vendor 0x0403 and product 0x6001 give "0403:6001": nine
// characters and the NUL, well within the buffer.
std::string UsbId(const QSerialPortInfo& info) {
  if (!info.hasVendorIdentifier() || !info.hasProductIdentifier()) return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04x:%04x", info.vendorIdentifier(),
                info.productIdentifier());
  return buf;
}

}  // namespace

std::string EncodePortChoice(const PortChoice& c) {
  return (c.type == 1 ? kParallelTag : kSerialTag) + c.device;
}

std::optional<PortChoice> DecodePortChoice(const std::string& text) {
  for (auto [tag, type] : {std::pair{kSerialTag, int16_t{2}},
                           std::pair{kParallelTag, int16_t{1}}}) {
    const std::string t = tag;
    // A tag with nothing after it is no choice: "serial:" yields nothing, while
    // "parallel:simulator" yields type 1 and "simulator".
    if (text.size() > t.size() && text.compare(0, t.size(), t) == 0)
      return PortChoice{type, text.substr(t.size())};
  }
  return std::nullopt;
}

PortChoice PortChoiceOf(const Settings& s) {
  if (PathOf(s) == PortPath::Parallel) return {1, s.LPT_Device};
  // Without a device file the port number decides: RS_Address 1 gives /dev/ttyUSB0, and a number
  // below 1 gives an empty device.
  return {2, s.RS_Device.empty() ? SerialDeviceForNumber(s.RS_Address)
                                 : s.RS_Device};
}

std::string PortKeysOf(const Settings& s) {
  return "Port_type=" + std::to_string(s.Port_type) +
         "\nRS_Address=" + std::to_string(s.RS_Address) +
         "\nRS_Device=" + s.RS_Device +
         "\nLPT_Address=" + std::to_string(s.LPT_Address) +
         "\nLPT_Device=" + s.LPT_Device;
}

namespace {

// "key=value" lines as a map; a line without "=" is no key.
std::map<std::string, std::string> KeyLines(const std::string& text) {
  std::map<std::string, std::string> out;
  size_t from = 0;
  while (from <= text.size()) {
    size_t end = text.find('\n', from);
    // The last line needs no newline: it ends at the text's end, which puts `from` one past the
    // size and stops the loop.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(from, end - from);
    const size_t eq = line.find('=');
    // Only the first "=" splits, so a device name may hold others; a repeated key keeps its last
    // value.
    if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
    from = end + 1;
  }
  return out;
}

}  // namespace

bool PortKeysEdited(const std::string& stored, const Settings& s) {
  std::map<std::string, std::string> then = KeyLines(stored);
  // Stored before every key counted: an address stood for an empty device.
  for (const auto& [address, device] : {std::pair{"RS_Address", "RS_Device"},
                                        std::pair{"LPT_Address", "LPT_Device"}})
    if (then.count(address) && !then.count(device)) then[device] = "";
  const std::map<std::string, std::string> now = KeyLines(PortKeysOf(s));
  // Only keys the stored text holds are compared, as text. A stored "RS_Address=1" alone gains an
  // empty RS_Device above, so a settings file that now names /dev/ttyS0 counts as edited.
  for (const auto& [key, value] : then) {
    const auto it = now.find(key);
    if (it != now.end() && it->second != value) return true;
  }
  return false;
}

// The other path's device and both addresses stay as they were.
void ApplyPortChoice(const PortChoice& c, Settings& s) {
  s.Port_type = c.type;
  (c.type == 1 ? s.LPT_Device : s.RS_Device) = c.device;
}

PortChoice PortChoiceForOption(const std::string& value, const Settings& s) {
  if (value == kSimulatorDevice)
    return {PathOf(s) == PortPath::Parallel ? int16_t{1} : int16_t{2}, value};
  // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole value is the base
  // name.
  const std::string base = value.substr(value.rfind('/') + 1);
  if (base.rfind("parport", 0) == 0 ||
      NamesParallelPort(ListParallelPorts(), value))
    return {1, value};
  return {2, value};
}

std::vector<PortEntry> AvailablePorts() {
  std::vector<PortEntry> out;
  // Filled member by member: GCC 12 takes nested brace temporaries here
  // for uninitialised strings at -O3.
  auto add = [&out](int16_t type, std::string device, std::string caption,
                    unsigned long base) {
    PortEntry& e = out.emplace_back();
    e.choice.type = type;
    e.choice.device = std::move(device);
    e.caption = std::move(caption);
    e.base = base;
  };
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    std::string caption = info.systemLocation().toStdString();
    const std::string what = info.description().toStdString();
    const std::string id = UsbId(info);
    if (!what.empty()) caption += "  " + what;
    if (!id.empty()) caption += "  [USB " + id + "]";
    add(2, info.systemLocation().toStdString(), caption, 0);
  }
  for (const ParallelPortInfo& p : ListParallelPorts())
    add(1, p.device, Fill(Tr("Port", "Parallel port %1"), {p.description}),
        p.base);
  // Added whatever was found, so the list is never empty; only the type tells the two apart.
  add(2, kSimulatorDevice, Tr("Port", "Virtual analyser (serial)"), 0);
  add(1, kSimulatorDevice, Tr("Port", "Virtual analyser (parallel)"), 0);
  return out;
}

bool PortPresent(const PortChoice& c) {
  if (c.device == kSimulatorDevice) return true;
  if (c.type == 1) return NamesParallelPort(ListParallelPorts(), c.device);
  // With an error code exists() does not throw when the lookup fails; the port then counts as
  // absent.
  std::error_code ec;
  return !c.device.empty() && std::filesystem::exists(c.device, ec);
}

std::string DescribePortChoice(const PortChoice& c) {
  if (c.device == kSimulatorDevice)
    return c.type == 1 ? Tr("Port", "the virtual analyser (parallel)")
                       : Tr("Port", "the virtual analyser (serial)");
  return Fill(c.type == 1 ? Tr("Port", "the parallel port %1")
                          : Tr("Port", "the serial port %1"),
              {ShownText(c.device)});
}

}  // namespace kx
