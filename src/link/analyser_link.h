// The analyser as the program talks to it, whichever port it hangs on. The
// link is chosen once, at the Load event, from the settings' port type; it
// knows no window: the effects of a hold or of a lost output on the
// controls belong to the callers.
#pragma once

#include <memory>

#include "model/sweep.h"

namespace kx {
struct App;
struct Settings;

// What a sweep brought: readings; nothing (on Hold, no port to talk
// through, words the synthesiser cannot take); or no answer, reported
// already, after which the caller holds the sweep.
enum class SweepResult { Read, Nothing, NoAnswer };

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
  // port closes.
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
