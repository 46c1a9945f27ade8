// SPDX-License-Identifier: GPL-3.0-or-later
// The busy cue: the clock the program waits on, which notices when one
// stretch of work keeps the event loop from running for longer than a
// moment and then shows the busy cursor. Every wait of an exchange with the
// analyser (the serial reply polls, the pauses between parallel-port points)
// goes through the clock, so nothing else needs to know.
#pragma once

#include <QObject>
#include <QTimer>

#include "core/outside_interfaces.h"

namespace kx {

class BusyClock : public QObject, public Clock {
 public:
  // `threshold`: seconds a stretch may block before the cursor turns busy;
  // `restoreMs`: how long the event loop must be free again before it turns
  // back (so that back-to-back long sweeps do not flicker).
  explicit BusyClock(Clock& inner, double threshold = 0.3, int restoreMs = 250);
  ~BusyClock() override;

  void SleepMs(int ms) override;
  uint32_t TickCountMs() override { return inner_.TickCountMs(); }
  double Seconds() override { return inner_.Seconds(); }

  bool Busy() const { return busy_; }

 private:
  void Notice();
  void EndStretch();
  void Restore();

  Clock& inner_;
  const double threshold_;
  QTimer restore_;
  bool inStretch_ = false;
  double stretchStart_ = 0;
  bool busy_ = false;
};

}  // namespace kx
