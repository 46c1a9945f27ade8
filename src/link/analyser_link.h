// SPDX-License-Identifier: GPL-3.0-or-later
// The analyser as the program talks to it, whichever port it hangs on. The
// link is chosen once, at the Load event, from the settings' port type; it
// knows no window: the effects of a hold or of a lost output on the
// controls belong to the callers.
#pragma once

#include <cstdint>
#include <memory>

#include "model/sweep.h"

namespace kx {
struct App;
struct Settings;

// What a sweep brought: readings; nothing (on Hold, no port to talk
// through, words the synthesiser cannot take); no answer, reported
// already, after which the caller holds the sweep; or, for a sweep taken
// in steps, a reply still under way.
enum class SweepResult { Read, Nothing, NoAnswer, Pending };

class AnalyserLink {
 public:
  virtual ~AnalyserLink() = default;

  // Load event: wakes the port. True when the path starts on Hold, which
  // the operator releases once the analyser is connected.
  virtual bool Start(App& app) = 0;
  // The detector path (reflection or transmission) for the next readings.
  virtual void SelectPath(App& app) = 0;
  // One sweep of SweepStart, FreqStep and Champ. With `measure` false (on
  // Hold) nothing is read. When it brings readings, `out` holds them: each
  // point's frequency as its tuning words produced it and whether it was
  // read (limits, path and mode are the caller's to fill).
  virtual SweepResult RunSweep(App& app, bool measure, Sweep& out) = 0;
  // The same sweep beside the window: a link whose analyser answers sends
  // the command and returns Pending; ContinueSweep then looks at the reply
  // once per call (the caller lets a poll interval pass between calls)
  // until it brings the sweep or no answer. `out` carries in the limits,
  // path and mode the sweep is filed with. Other links sweep at once.
  virtual SweepResult StartSweep(App& app, bool measure, Sweep& out) {
    const Sweep frame = out;
    const SweepResult r = RunSweep(app, measure, out);
    out.start = frame.start;
    out.stop = frame.stop;
    out.path = frame.path;
    out.mode = frame.mode;
    out.source = frame.source;
    return r;
  }
  virtual SweepResult ContinueSweep(App&, Sweep&) {
    return SweepResult::Nothing;
  }
  // Whether a reply is under way, and the share of it received (0..1).
  virtual bool SweepUnderWay() const { return false; }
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
  virtual bool Quiet(App&) { return true; }

  // The generator's point at GenFreq. `retuned`: the frequency changed
  // since the last point. False when the output cannot stay on (no port, no
  // answer).
  virtual bool Point(App& app, bool retuned) = 0;
  // Whether the analyser answers every point with a reading (and so is sent
  // the point on every tick); otherwise ReadPoint reads it.
  virtual bool PointAnswers() const = 0;
  // Reads the detector at the generator's point into index 1.
  virtual void ReadPoint(App& app) = 0;
  // Readies the generator's output with an empty input; false when the
  // port will not open.
  virtual bool Open(App& app) = 0;

  // Whether a connection is open that a hold would drop.
  virtual bool Connected(App& app) = 0;
  // Stops the output: the synthesiser gets its idle load, or the serial
  // port closes, which ends a reply under way at once.
  virtual void Park(App& app) = 0;
  // The idle exchange of an analyser that answers, opening its port if
  // needed.
  virtual void Idle(App& app) = 0;
  // Restarts a sweep released from Hold.
  virtual void Resume(App& app) = 0;
  // Hands the port's control lines back in their resting state.
  virtual void Release(App& app) = 0;
};

// The link for the settings' port type: parallel, serial, or one that
// touches nothing for any other type.
std::shared_ptr<AnalyserLink> MakeLink(const Settings& settings);
// Chooses the link for the current settings (the Load event does).
void ChooseLink(App& app);
// The link chosen at Load; a window that never ran the Load event chooses
// it here, on first use.
AnalyserLink& Link(App& app);

}  // namespace kx
