// SPDX-License-Identifier: GPL-3.0-or-later
// The analyser on a serial port, in process: the firmware behind a wire of
// 115200 bit/s (ten bits per byte), timed on an injected clock so that a
// virtual clock in tests and the real one in the program both see replies
// arrive as a real port would deliver them.
#pragma once

#include <deque>
#include <string>

#include "core/outside_interfaces.h"
#include "sim/firmware.h"

namespace kx::sim {

// Seconds one byte takes on the wire.
inline constexpr double kByteSeconds = 10.0 / 115200;
// What the analyser keeps sending under SerialFaults::chatter.
inline constexpr char kChatterByte = 0x55;

class VirtualSerial : public SerialPort {
 public:
  VirtualSerial(const Settings& settings, const SimConfig& config,
                Clock& clock);

  void SetCommPort(int) override {}
  bool Open(std::string& reason) override;
  void Close() override;
  bool IsOpen() const override { return open_ && !faults().vanished; }
  void Output(const std::string& bytes) override;
  int InBufferCount() override;
  void ClearInput() override;
  std::string Input() override;
  void Expect(size_t bytes) override { expected_ = bytes; }
  std::string DeviceName() const override { return "simulator"; }

  SerialFaults& faults() { return firmware_.faults; }
  const SerialFaults& faults() const { return firmware_.faults; }
  SerialFirmware& firmware() { return firmware_; }
  // Bytes sent by the analyser that have not reached the input yet.
  size_t InFlight() const;

 private:
  struct Chunk {
    double start;  // when its first bit goes out
    std::string bytes;
    size_t delivered = 0;
  };
  void Deliver();
  // Free room in the input (see SerialPort::Expect).
  size_t Room() const;

  SerialFirmware firmware_;
  Clock& clock_;
  bool open_ = false;
  double txFree_ = 0;        // when the line to the analyser is free again
  double rxFree_ = 0;        // when the line from the analyser is free again
  double chatterMark_ = -1;  // chatter delivered up to here; -1 when quiet
  std::deque<Chunk> pending_;
  std::string inbox_;
  size_t expected_ = 0;
};

}  // namespace kx::sim
