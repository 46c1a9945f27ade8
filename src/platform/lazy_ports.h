// SPDX-License-Identifier: GPL-3.0-or-later
// The hardware ports are opened only once the settings are known, and never
// by a second instance that is about to end: these proxies create the real
// back ends on first use.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/outside_interfaces.h"

namespace kx {

// Forwards port calls to an object made on demand by the function given at construction. In both
// classes a private Get() runs that function while no object exists and reuses the result
// afterwards. The function must return a port, since Get() dereferences it unchecked.
class LazyPortIo : public PortIo {
 public:
  explicit LazyPortIo(std::function<std::unique_ptr<PortIo>()> make)
      : make_(std::move(make)) {}
  void Out(uint16_t address, uint8_t value) override {
    Get().Out(address, value);
  }
  uint8_t In(uint16_t address) override { return Get().In(address); }

 private:
  PortIo& Get() {
    if (!real_) real_ = make_();
    return *real_;
  }
  std::function<std::unique_ptr<PortIo>()> make_;
  std::unique_ptr<PortIo> real_;
};

// IsOpen, WaitForMore and DeviceName bypass Get(), so asking them creates no port; the other calls
// do create one, Close included.
class LazySerialPort : public SerialPort {
 public:
  explicit LazySerialPort(std::function<std::unique_ptr<SerialPort>()> make)
      : make_(std::move(make)) {}
  void SetCommPort(int number) override { Get().SetCommPort(number); }
  bool Open(std::string& reason) override { return Get().Open(reason); }
  void Close() override { Get().Close(); }
  bool IsOpen() const override { return real_ && real_->IsOpen(); }
  void Output(const std::string& bytes) override { Get().Output(bytes); }
  int InBufferCount() override { return Get().InBufferCount(); }
  void ClearInput() override { Get().ClearInput(); }
  std::string Input() override { return Get().Input(); }
  void Expect(size_t bytes) override { Get().Expect(bytes); }
  // With no port yet there is nothing to wait for, so this returns false at once.
  bool WaitForMore(double seconds) override {
    return real_ && real_->WaitForMore(seconds);
  }
  void WhenReplyIn(std::function<void()> ready) override {
    Get().WhenReplyIn(std::move(ready));
  }
  std::string DeviceName() const override {
    return real_ ? real_->DeviceName() : std::string();
  }

 private:
  SerialPort& Get() {
    if (!real_) real_ = make_();
    return *real_;
  }
  std::function<std::unique_ptr<SerialPort>()> make_;
  // Declared after make_ and so destroyed before it, while whatever the function captured still
  // exists.
  std::unique_ptr<SerialPort> real_;
};

}  // namespace kx
