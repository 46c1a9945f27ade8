// SPDX-License-Identifier: GPL-3.0-or-later
// The serial firmware served on a pseudo-terminal, so that a real serial
// port back end can talk to it as to a device file.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "sim/firmware.h"

namespace kx::sim {

class PtyServer {
 public:
  PtyServer(const Settings& settings, const SimConfig& config);
  ~PtyServer();
  PtyServer(const PtyServer&) = delete;
  PtyServer& operator=(const PtyServer&) = delete;

  // Creates the pseudo-terminal in raw mode; on failure returns false with
  // the system's reason.
  bool Open(std::string& error);
  // The device file a client opens (for example /dev/pts/3).
  const std::string& DevicePath() const { return path_; }

  // Answers commands until `stop` is set or the device vanishes (see
  // vanishAfter). Replies go out at 115200 bit/s unless `paced` is false.
  void Serve(const std::atomic<bool>& stop);
  // Closes the pseudo-terminal: to a client, the device is gone.
  void Close();

  // Fault switches; may be changed while Serve runs on another thread.
  void SetFaults(const SerialFaults& faults);
  // After this many commands, the next one gets half its reply and then the
  // device vanishes (-1: never). Set before Serve.
  int vanishAfter = -1;
  bool paced = true;

  long Commands();
  // Reply bytes not yet written to the pseudo-terminal: 0 once a reply is
  // all on the wire, whether or not anyone read it.
  size_t Unsent() const { return unsent_.load(); }

 private:
  std::mutex mutex_;
  SerialFirmware firmware_;
  int master_ = -1;
  int slave_ = -1;  // held open so that the master never sees a hang-up
  std::string path_;
  std::atomic<size_t> unsent_{0};
};

}  // namespace kx::sim
