#include "platform/port_choice.h"

#include <QSerialPortInfo>
#include <cstdio>
#include <filesystem>

#include "core/shown_text.h"
#include "platform/backends.h"
#include "platform/lpt_port.h"
#include "platform/qt_serial_port.h"

namespace kx {

namespace {

constexpr const char* kSerialTag = "serial:";
constexpr const char* kParallelTag = "parallel:";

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
    if (text.size() > t.size() && text.compare(0, t.size(), t) == 0)
      return PortChoice{type, text.substr(t.size())};
  }
  return std::nullopt;
}

PortChoice PortChoiceOf(const Settings& s) {
  if (PathOf(s) == PortPath::Parallel) return {1, s.LPT_Device};
  return {2, s.RS_Device.empty() ? SerialDeviceForNumber(s.RS_Address)
                                 : s.RS_Device};
}

std::string PortKeysOf(const Settings& s) {
  std::string keys = "Port_type=" + std::to_string(s.Port_type) + "\n";
  if (PathOf(s) == PortPath::Parallel)
    keys += s.LPT_Device.empty()
                ? "LPT_Address=" + std::to_string(s.LPT_Address)
                : "LPT_Device=" + s.LPT_Device;
  else
    keys += s.RS_Device.empty() ? "RS_Address=" + std::to_string(s.RS_Address)
                                : "RS_Device=" + s.RS_Device;
  return keys;
}

void ApplyPortChoice(const PortChoice& c, Settings& s) {
  s.Port_type = c.type;
  (c.type == 1 ? s.LPT_Device : s.RS_Device) = c.device;
}

PortChoice PortChoiceForOption(const std::string& value, const Settings& s) {
  if (value == kSimulatorDevice)
    return {PathOf(s) == PortPath::Parallel ? int16_t{1} : int16_t{2}, value};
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
    add(1, p.device, "Parallel port " + p.description, p.base);
  add(2, kSimulatorDevice, "Virtual analyser (serial)", 0);
  add(1, kSimulatorDevice, "Virtual analyser (parallel)", 0);
  return out;
}

bool PortPresent(const PortChoice& c) {
  if (c.device == kSimulatorDevice) return true;
  if (c.type == 1) return NamesParallelPort(ListParallelPorts(), c.device);
  std::error_code ec;
  return !c.device.empty() && std::filesystem::exists(c.device, ec);
}

std::string DescribePortChoice(const PortChoice& c) {
  if (c.device == kSimulatorDevice)
    return c.type == 1 ? "the virtual analyser (parallel)"
                       : "the virtual analyser (serial)";
  return (c.type == 1 ? "the parallel port " : "the serial port ") +
         ShownText(c.device);
}

}  // namespace kx
