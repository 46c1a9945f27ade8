// SPDX-License-Identifier: GPL-3.0-or-later
// One client's byte stream through the dispatcher, without a socket:
// bytes in, answer lines out. Both sides are bounded, so a client that
// sends without reading, or never ends a line, holds no more than a line
// and an answer; it is the transport's part to stop reading while Room()
// is 0 and to send Output() as the peer takes it, without waiting.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "scpi/dispatcher.h"

namespace kx::scpi {

class Session {
 public:
  // The longest line taken, without its terminator (LF, or CR LF). A
  // longer one is refused whole with an input buffer overrun, and the rest
  // of it is read and dropped up to its LF.
  static constexpr size_t kMaxLine = 64 * 1024;
  // Lines are not run while this much output waits; one answer may pass
  // it (a sweep of 32766 points is about 1 MB).
  static constexpr size_t kOutputLimit = 64 * 1024;

  explicit Session(Dispatcher& dispatcher) : d_(dispatcher) {}

  // How many bytes Receive takes now.
  size_t Room() const;
  // Takes at most Room() bytes of `bytes` (all of them while a refused
  // line is being skipped) and returns how many it took; then runs what
  // can run.
  size_t Receive(std::string_view bytes);
  // Runs what can run: after output was sent, while Waiting(), and after
  // Room() was 0.
  void Pump();
  // A sweep holds the session: Pump it again later.
  bool Waiting() const { return d_.Sweeping(); }

  std::string_view Output() const { return out_; }
  void Sent(size_t bytes) { out_.erase(0, bytes); }

  // The client went: what it sent and what waited for it are dropped.
  void Reset();

  // The one line a client gets when another holds the server.
  static std::string BusyLine();

 private:
  Dispatcher& d_;
  std::string in_, out_;
  size_t head_ = 0;        // in_ before it has been run
  bool skipping_ = false;  // inside a refused line, up to its LF
};

}  // namespace kx::scpi
