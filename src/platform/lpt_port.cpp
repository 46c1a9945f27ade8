// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/lpt_port.h"

#include <ieee1284.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/errno_text.h"
#include "core/shown_text.h"
#include "core/tr.h"

namespace kx {

namespace {

// Carries register reads and writes to a parallel port through libieee1284, and finds, names and
// opens such ports. OpenParallelPort searches the library's list, opens and claims the match, and
// hands list and port to an Ieee1284Port, whose destructor gives them back. A failure on the way
// yields a NullPortIo and a warning worded by Reason. Out and In pick the register by its offset
// from base_: with base 0x378, address 0x379 is status and 0x37A control.
class Ieee1284Port : public PortIo {
 public:
  Ieee1284Port(parport_list list, parport* port, uint16_t base)
      : list_(list), port_(port), base_(base) {}
  // Release undoes the claim and close the open, so they run in that order; the list goes last
  // because port_ came out of it.
  ~Ieee1284Port() override {
    ieee1284_release(port_);
    ieee1284_close(port_);
    ieee1284_free_ports(&list_);
  }
  // A copy would release the same port and free the same list a second time.
  Ieee1284Port(const Ieee1284Port&) = delete;
  Ieee1284Port& operator=(const Ieee1284Port&) = delete;

  void Out(uint16_t address, uint8_t value) override {
    // Writes to other addresses are dropped, the status register at base_ + 1 among them.
    if (address == base_)
      ieee1284_write_data(port_, value);
    else if (address == static_cast<uint16_t>(base_ + 2))
      ieee1284_write_control(port_, ControlLinesFromRegister(value));
  }
  uint8_t In(uint16_t address) override {
    if (address == static_cast<uint16_t>(base_ + 1))
      return StatusRegisterFromLines(ieee1284_read_status(port_));
    if (address == base_) {
      const int v = ieee1284_read_data(port_);
      // A negative value is a library error, which reads as 0 like an unconnected port.
      return v < 0 ? 0 : static_cast<uint8_t>(v);
    }
    if (address == static_cast<uint16_t>(base_ + 2)) {
      const int v = ieee1284_read_control(port_);
      // The XOR that turns register bits into line levels also turns them back.
      return v < 0 ? 0 : static_cast<uint8_t>((v ^ C1284_INVERTED) & 0x0F);
    }
    return 0;
  }

 private:
  parport_list list_;
  parport* port_;
  uint16_t base_;
};

std::string Hex(unsigned long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%lx", v);
  return buf;
}

std::string Describe(const parport* p) {
  std::string d = p->name ? p->name : "?";
  if (p->filename && d != p->filename)
    d += std::string(" (") + p->filename + ")";
  // The address is added only where the text lacks it, with or without the 0x: a port named 0x378
  // does not get it twice.
  if (p->base_addr && d.find(Hex(p->base_addr)) == std::string::npos &&
      d.find(Hex(p->base_addr).substr(2)) == std::string::npos)
    d += " at " + Hex(p->base_addr);
  return d;
}

std::string Reason(int code, int err) {
  std::string r;
  switch (code) {
    case E1284_NOTAVAIL:
      r = Tr("Port", "parallel-port access is not available on this system");
      break;
    case E1284_INIT:
      r = Tr("Port", "the port cannot be initialised");
      break;
    case E1284_NOMEM:
      r = Tr("Port", "out of memory");
      break;
    case E1284_INVALIDPORT:
      r = Tr("Port", "invalid port");
      break;
    default:
      // With an errno at hand its own text serves as the reason, so r stays empty and the
      // separator below is left out.
      r = err ? "" : Tr("Port", "system error");
      break;
  }
  if (err) r += (r.empty() ? "" : ": ") + ErrnoText(err);
  if (err == EACCES || err == EPERM)
    r += Tr("Port",
            "; membership of the lp group gives a user access to the parallel "
            "ports");
  else if (err == EBUSY)
    r += Tr("Port", "; another program holds the port");
  return r;
}

bool Matches(const parport* p, uint16_t base, const std::string& device) {
  // With a device given the base address plays no part; without one it alone decides.
  if (device.empty()) return p->base_addr == base;
  if (p->filename && device == p->filename) return true;
  if (p->name && device == p->name) return true;
  // "/dev/parport0" names the port the library calls "parport0".
  const auto slash = device.rfind('/');
  return p->name && slash != std::string::npos &&
         device.substr(slash + 1) == p->name;
}

// The last part of a device path ("/dev/parport0" names "parport0").
std::string BaseName(const std::string& device) {
  const auto slash = device.rfind('/');
  return slash == std::string::npos ? device : device.substr(slash + 1);
}

}  // namespace

std::vector<ParallelPortInfo> ListParallelPorts() {
  std::vector<ParallelPortInfo> out;
  parport_list list{};
  if (ieee1284_find_ports(&list, 0) != E1284_OK) return out;
  auto shared = [&list](const char* file) {
    int n = 0;
    for (int k = 0; k < list.portc; ++k)
      if (list.portv[k]->filename &&
          std::strcmp(list.portv[k]->filename, file) == 0)
        ++n;
    return n > 1;
  };
  for (int k = 0; k < list.portc; ++k) {
    const parport* p = list.portv[k];
    // A port is named by its device file (/dev/parport0) unless several go
    // through the same one (direct access through /dev/port): then by the
    // library's name for it (0x378).
    std::string device;
    if (p->filename && !shared(p->filename))
      device = p->filename;
    else if (p->name)
      device = p->name;
    if (device.empty()) continue;
    out.push_back({device, Describe(p), p->base_addr});
  }
  ieee1284_free_ports(&list);
  return out;
}

// Comparing the last parts as well lets parport0 match a listed /dev/parport0.
bool NamesParallelPort(const std::vector<ParallelPortInfo>& ports,
                       const std::string& device) {
  for (const ParallelPortInfo& p : ports)
    if (device == p.device || BaseName(device) == BaseName(p.device))
      return true;
  return false;
}

uint8_t ControlLinesFromRegister(uint8_t reg) {
  return static_cast<uint8_t>((reg ^ C1284_INVERTED) & 0x0F);
}

uint8_t StatusRegisterFromLines(int lines) {
  // An error code has to be caught before the cast, which would turn it into plausible status
  // bits.
  if (lines < 0) return 0;
  return static_cast<uint8_t>((lines ^ S1284_INVERTED) & 0xFF);
}

LptOpenResult OpenParallelPort(uint16_t base, const std::string& device) {
  const std::string wanted = device.empty()
                                 ? Fill(Tr("Port", "at %1 (LPT_Address %2)"),
                                        {Hex(base), std::to_string(base)})
                                 : ShownText(device);
  auto fail = [&](const std::string& why) {
    return LptOpenResult{std::make_unique<NullPortIo>(),
                         Fill(Tr("Port",
                                 "The parallel port %1 cannot be used: %2. "
                                 "Nothing will be measured on the parallel "
                                 "port. Another port can be chosen in the "
                                 "Port menu."),
                              {wanted, why})};
  };

  parport_list list{};
  // Cleared so that a value left by an earlier call is not reported as the cause.
  errno = 0;
  int rc = ieee1284_find_ports(&list, 0);
  if (rc != E1284_OK) return fail(Reason(rc, errno));
  parport* port = nullptr;
  std::string found;
  for (int k = 0; k < list.portc; ++k) {
    if (!found.empty()) found += ", ";
    found += Describe(list.portv[k]);
    // The first match is kept, but the loop runs on so that the message can list each port found.
    if (!port && Matches(list.portv[k], base, device)) port = list.portv[k];
  }
  if (!port) {
    ieee1284_free_ports(&list);
    return fail(found.empty()
                    ? Tr("Port", "this system has no parallel port")
                    : Fill(Tr("Port", "no such port (found: %1)"), {found}));
  }
  int caps = 0;
  errno = 0;
  rc = ieee1284_open(port, F1284_EXCL, &caps);
  if (rc != E1284_OK) {
    // Saved first, since freeing the list may change errno.
    const int err = errno;
    ieee1284_free_ports(&list);
    return fail(Reason(rc, err));
  }
  errno = 0;
  rc = ieee1284_claim(port);
  if (rc != E1284_OK) {
    const int err = errno;
    ieee1284_close(port);
    ieee1284_free_ports(&list);
    return fail(Reason(rc, err));
  }
  ieee1284_data_dir(port, 0);  // the data lines drive the analyser
  // The new object takes over list and port, so neither is freed here.
  return {std::make_unique<Ieee1284Port>(list, port, base), {}};
}

}  // namespace kx
