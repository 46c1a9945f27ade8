// SPDX-License-Identifier: GPL-3.0-or-later
// The serial port on QSerialPort at 115200 8N1 without flow control, used
// without an event loop: every call that needs the wire waits on it briefly
// itself, and what arrives is kept in a bounded buffer of our own.
#pragma once

#include <memory>
#include <string>

#include "core/outside_interfaces.h"

class QSerialPort;

namespace kx {

class QtSerialPort : public SerialPort {
 public:
  // `device`: a device file that overrides the port number (RS_Device);
  // empty to name the port by SetCommPort.
  explicit QtSerialPort(std::string device = {});
  ~QtSerialPort() override;

  // N is /dev/ttyUSB(N-1), unless a device file was given.
  void SetCommPort(int number) override;
  bool Open(std::string& reason) override;
  void Close() override;
  bool IsOpen() const override;
  void Output(const std::string& bytes) override;
  int InBufferCount() override;
  void ClearInput() override;
  std::string Input() override;
  void Expect(size_t bytes) override {
    expected_ = bytes;
    received_ = 0;
    told_ = false;
  }
  bool WaitForMore(double seconds) override;
  void WhenReplyIn(std::function<void()> ready) override {
    ready_ = std::move(ready);
  }
  std::string DeviceName() const override { return device_; }

  // Whether an error of `port` (a QSerialPort::SerialPortError) leaves it of
  // no more use. A read the toolkit makes after the bytes were taken in
  // already (by a wait between the device becoming readable and the event
  // loop getting to it) finds nothing and reports a read error as a vanished
  // device does: only the device itself tells them apart.
  static bool ErrorLasts(QSerialPort& port, int error);

 private:
  // Takes in whatever has arrived, waiting up to `waitMs` for the first
  // bytes; closes the port on an error that will not go away.
  void Pump(int waitMs);
  // Moves what QSerialPort holds into our buffer, dropping what does not
  // fit in kSerialInputBuffer plus the reply expected. What QSerialPort
  // has read from the system is gone from there: the bound must already
  // allow for a reply that arrives in one burst.
  void Absorb();
  bool Fatal();

  std::unique_ptr<QSerialPort> port_;
  std::string device_;
  bool fixed_;
  std::string buffer_;
  size_t expected_ = 0;  // see SerialPort::Expect
  size_t received_ = 0;  // taken in since the last Expect
  std::function<void()> ready_;
  bool told_ = false;  // ready_ ran for the bytes expected
};

// The device file of port number N on this system.
std::string SerialDeviceForNumber(int number);

}  // namespace kx
