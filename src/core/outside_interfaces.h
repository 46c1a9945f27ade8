// SPDX-License-Identifier: GPL-3.0-or-later
// Everything outside the process, behind small interfaces. Production wires
// the real back ends; tests wire fakes (a recording port, a scripted serial
// device, a virtual clock, scripted dialogs).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kx {

// Byte I/O on the parallel port's registers (data at base, status at
// base + 1, control at base + 2).
class PortIo {
 public:
  virtual ~PortIo() = default;
  virtual void Out(uint16_t address, uint8_t value) = 0;
  virtual uint8_t In(uint16_t address) = 0;
};

// Bytes the serial port's input holds while no exchange waits for a reply.
// What arrives while it is full is dropped, as an overflowing receive buffer
// drops it: an analyser that keeps sending while nobody reads (on Hold)
// costs no more than this.
inline constexpr size_t kSerialInputBuffer = 4096;

// The serial port as the program uses it: open/close, send, bytes waiting
// (at most kSerialInputBuffer, or more while a reply is expected), empty the
// input, take everything waiting.
class SerialPort {
 public:
  virtual ~SerialPort() = default;
  virtual void SetCommPort(int number) = 0;
  // Opens the port; on failure returns false and fills `reason` with the
  // system's explanation.
  virtual bool Open(std::string& reason) = 0;
  virtual void Close() = 0;  // discards both buffers
  virtual bool IsOpen() const = 0;
  virtual void Output(const std::string& bytes) = 0;
  virtual int InBufferCount() = 0;
  virtual void ClearInput() = 0;
  virtual std::string Input() = 0;  // returns and removes everything waiting
  // The length of the reply an exchange waits for from now on; 0 once none
  // waits. While it is set the input holds `bytes` + kSerialInputBuffer,
  // so that a reply is taken whole however fast it comes, and a reply too
  // long, or stray bytes with it, still show as too many bytes. Set it
  // before anything can take the reply in (the synchronous link does so
  // once the command is out; a reader driven by ready-read must do so
  // before sending) and put it back to 0 when the exchange ends, answered
  // or timed out.
  virtual void Expect(size_t bytes) = 0;
  // Waits at most `seconds` for bytes beyond those the input holds and says
  // whether any came (InBufferCount then counts them). A port that cannot
  // wait so briefly says no at once.
  virtual bool WaitForMore(double /*seconds*/) { return false; }
  // `ready` runs from the event loop, once for each Expect, when the input
  // comes to hold the bytes expected. A port without an event loop never
  // runs it.
  virtual void WhenReplyIn(std::function<void()> /*ready*/) {}
  // Name of the device for messages (for example /dev/ttyUSB0).
  virtual std::string DeviceName() const = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual void SleepMs(int ms) = 0;
  // Milliseconds since some fixed start; wraps at 2^32 like the system tick.
  virtual uint32_t TickCountMs() = 0;
  // Monotonic seconds, for time-outs.
  virtual double Seconds() = 0;
};

enum class MsgIcon { None, Information, Exclamation, Critical };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Modal message box with an OK button.
  virtual void Message(const std::string& text, const std::string& title,
                       MsgIcon icon) = 0;
  // File dialogs: filter in the "Description (*.ext)|*.ext|" form, the
  // initial file name; nullopt when cancelled.
  virtual std::optional<std::string> SaveFile(const std::string& filter,
                                              const std::string& fileName) = 0;
  virtual std::optional<std::string> OpenFile(const std::string& filter,
                                              const std::string& fileName) = 0;
  // Colour dialog; nullopt when cancelled.
  virtual std::optional<int32_t> Color() = 0;
  virtual void Beep() = 0;
};

// The separators of the user's locale, read once by the program and injected
// so tests can run under any locale without installing one.
struct Locale {
  char decimal = '.';
  char group = ',';
  bool operator==(const Locale&) const = default;
};

}  // namespace kx
