// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/virtual_serial.h"

#include <algorithm>
#include <cmath>

namespace kx::sim {

// Puts the firmware behind a simulated wire: Output hands it the bytes at once and queues the
// reply with a start time, and Deliver moves the bytes that are due into the inbox. Nothing runs
// in the background, so bytes arrive only when one of the input calls looks at the clock. Each
// direction remembers when its line is free again, which keeps transfers from overlapping.
VirtualSerial::VirtualSerial(const Settings& settings, const SimConfig& config,
                             Clock& clock)
    : firmware_(settings, config), clock_(clock) {}

bool VirtualSerial::Open(std::string& reason) {
  if (faults().vanished) {
    reason = "No such file or directory";
    return false;
  }
  open_ = true;
  return true;
}

void VirtualSerial::Close() {
  // Whatever the analyser still sends falls on a closed port.
  open_ = false;
  pending_.clear();
  inbox_.clear();
}

void VirtualSerial::Output(const std::string& bytes) {
  if (!IsOpen() || bytes.empty()) return;
  const double now = clock_.Seconds();
  const double arrived =
      std::max(now, txFree_) + static_cast<double>(bytes.size()) * kByteSeconds;
  txFree_ = arrived;
  std::string reply = firmware_.Feed(bytes);
  if (reply.empty()) return;
  // A reply waits for the request's last bit and for the end of the previous reply, so pending_
  // stays in order of start time.
  const double start = std::max(arrived, rxFree_);
  rxFree_ = start + static_cast<double>(reply.size()) * kByteSeconds;
  pending_.push_back({start, std::move(reply)});
}

void VirtualSerial::Deliver() {
  if (!IsOpen()) {
    pending_.clear();
    inbox_.clear();
    chatterMark_ = -1;
    return;
  }
  const double now = clock_.Seconds();
  if (!faults().chatter) {
    chatterMark_ = -1;
  } else if (chatterMark_ < 0) {
    // The first look only sets the mark; bytes follow from the next one.
    chatterMark_ = now;
  } else {
    // One byte per byte time since the last look, for as long as it lasts.
    const double bytes = std::floor((now - chatterMark_) / kByteSeconds + 1e-9);
    const size_t room = Room();
    inbox_.append(
        static_cast<size_t>(std::min(bytes, static_cast<double>(room))),
        kChatterByte);
    // Moves on by whole bytes, not to now: after 2.5 byte times two bytes are due and the half
    // carries over. Bytes that found no room count as sent.
    chatterMark_ += bytes * kByteSeconds;
  }
  while (!pending_.empty()) {
    Chunk& c = pending_.front();
    // The 1e-9 added below keeps rounding from holding back a byte that is exactly due.
    const double elapsed = (now - c.start) / kByteSeconds;
    // A byte is there once its last bit has arrived.
    const size_t due = elapsed <= 0 ? 0
                                    : static_cast<size_t>(std::min(
                                          std::floor(elapsed + 1e-9),
                                          static_cast<double>(c.bytes.size())));
    if (due > c.delivered) {
      // Bytes nobody takes are dropped once the input buffer is full.
      inbox_.append(c.bytes, c.delivered, std::min(due - c.delivered, Room()));
      c.delivered = due;
    }
    // Later chunks start after this one ends, so none of them can be due yet.
    if (c.delivered < c.bytes.size()) break;
    pending_.pop_front();
  }
}

size_t VirtualSerial::Room() const {
  // The inner min stops the unsigned subtraction from wrapping when a smaller expected_ puts the
  // bound below what the inbox already holds.
  const size_t bound = kSerialInputBuffer + expected_;
  return bound - std::min(bound, inbox_.size());
}

size_t VirtualSerial::InFlight() const {
  size_t n = 0;
  for (const Chunk& c : pending_) n += c.bytes.size() - c.delivered;
  return n;
}

int VirtualSerial::InBufferCount() {
  Deliver();
  return static_cast<int>(inbox_.size());
}

void VirtualSerial::ClearInput() {
  // Bytes already due are dropped too; those still in flight arrive later.
  Deliver();
  inbox_.clear();
}

std::string VirtualSerial::Input() {
  Deliver();
  std::string out;
  out.swap(inbox_);
  return out;
}

}  // namespace kx::sim
