// SPDX-License-Identifier: GPL-3.0-or-later
// The analyser as the program talks to it, whichever port it hangs on: a
// device that takes values and gives values. A link is built from its ports,
// its clock and what it needs of the settings; it knows no window. It is
// handed a plan and Hold, and gives an outcome; the effects of a hold or of
// a lost output on the controls, and the boxes that tell of its faults,
// belong to the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/outside_interfaces.h"
#include "link/sweep_plan.h"
#include "model/settings.h"
#include "model/sweep.h"

namespace kx {

// What a link talks through. A port it does not use may be null.
struct LinkPorts {
  PortIo* lpt = nullptr;
  SerialPort* serial = nullptr;
  Clock* clock = nullptr;
};

class AnalyserLink {
 public:
  virtual ~AnalyserLink() = default;

  // Load event: wakes the port. True when the path starts on Hold, which
  // the operator releases once the analyser is connected.
  virtual bool Start() = 0;
  // The detector path (TransmissionPath) for the next readings.
  virtual void SelectPath(int16_t path) = 0;
  // One sweep of `plan`, holding the caller until it ends. On Hold nothing
  // is read.
  virtual SweepOutcome RunSweep(const SweepPlan& plan, bool hold) = 0;
  // The same sweep beside the window: a link whose analyser answers sends
  // the command and returns Pending; ContinueSweep then looks at the reply
  // once per call (the caller lets a poll interval pass between calls)
  // until it brings the sweep or no answer. Other links sweep at once.
  virtual SweepOutcome StartSweep(const SweepPlan& plan, bool hold) {
    return RunSweep(plan, hold);
  }
  virtual SweepOutcome ContinueSweep(bool /*hold*/) { return {}; }
  // Whether a reply is under way, and the share of it received (0..1).
  virtual bool SweepUnderWay() const { return false; }
  // Whether the sweep under way runs in slices of work, which wait for
  // nothing: the caller lets the window run its events, then goes on.
  virtual bool SweepInSlices() const { return false; }
  // Whether the link is busy on the clock with steps of its own: the restart
  // after Hold, whose commands and the analyser's pauses after them run
  // while the window does. The next calls carry it on (a sweep, the
  // generator's point, Quiet), which the caller makes soon; nothing else is
  // sent meanwhile.
  virtual bool Busy() const { return false; }
  virtual double SweepShare() const { return 0; }
  // The readings of the reply under way so far (see SerialSweepSoFar).
  virtual int32_t SweepSoFar(Sweep&) const { return -1; }
  // The time the reply under way takes on the wire, seconds.
  virtual double SweepWireSeconds() const { return 0; }
  // While the rest of a reply ended under way (Hold, a mode or port switch)
  // still comes down the wire at `now`: the seconds that rest takes, and
  // the share of them passed (0..1). 0 when none comes.
  virtual double EndedReplySeconds(double) const { return 0; }
  virtual double EndedReplyShare(double) const { return 0; }
  // Whether the analyser listens: no reply under way and none still coming
  // down the wire (an idle exchange now is answered, not mixed with a tail).
  virtual bool Quiet() { return true; }

  // The generator's point at tuning word `word`. `retuned`: the frequency
  // changed since the last point. False when the output cannot stay on (no
  // port, no answer).
  virtual bool Point(int64_t word, bool retuned) = 0;
  // Whether the analyser answers every point with a reading (and so is sent
  // the point on every tick); otherwise ReadPoint reads it.
  virtual bool PointAnswers() const = 0;
  // The detector's reading at the generator's point.
  virtual PointReading ReadPoint() = 0;
  // Readies the generator's output with an empty input; false when the
  // port will not open.
  virtual bool Open() = 0;

  // Whether a connection is open that a hold would drop.
  virtual bool Connected() = 0;
  // Stops the output: the synthesiser gets its idle load, or the serial
  // port closes, which ends a reply under way at once.
  virtual void Park() = 0;
  // The idle exchange of an analyser that answers, opening its port if
  // needed; its command carries `sweepStart`.
  virtual void Idle(float sweepStart) = 0;
  // Restarts a sweep released from Hold: the user trying again.
  virtual void Resume() = 0;
  // Hands the port's control lines back in their resting state.
  virtual void Release() = 0;

  // The reading buffers (see LinkBuffers).
  virtual LinkBuffers& Buffers() = 0;
  // The pause after each of a command's first three lines, ms.
  virtual int16_t CommandPause() const { return 0; }
  // What the user is to be told of the link's faults since the last call,
  // in order: each text is one "Problem?" box.
  virtual std::vector<std::string> TakeFaults() { return {}; }
};

// The link for the settings' port type: parallel, serial, or one that
// touches nothing for any other type. The parallel registers sit at
// LPT_Address, and the buffers hold Champ + 1 points.
std::shared_ptr<AnalyserLink> MakeLink(const Settings& settings,
                                       const LinkPorts& ports);

}  // namespace kx
