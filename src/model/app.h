// SPDX-License-Identifier: GPL-3.0-or-later
// The running program: the settings, the main window's controls and state,
// and the injected ports. Handlers and the tick are plain functions on it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/outside_interfaces.h"
#include "core/simulator_control.h"
#include "model/bridge_cal_state.h"
#include "model/chart_state.h"
#include "model/crystal_state.h"
#include "model/dialog_forms.h"
#include "model/loop_calibration.h"
#include "model/main_form.h"
#include "model/marker_state.h"
#include "model/settings.h"
#include "model/signed_sweep.h"
#include "model/sweep.h"

namespace kx {

class AnalyserLink;
// What the tick last computed and drew, defined by the tick.
struct TickCache;
// The time domain window's last response and drawing, defined by it.
struct TdrCache;
// The marker table's group delay with the sweep it is of.
struct MarkerTableCache;

struct Ports {
  PortIo* lpt = nullptr;
  SerialPort* serial = nullptr;
  Clock* clock = nullptr;
  Dialogs* dialogs = nullptr;
  Locale locale;
  // The virtual analyser's switch; null where there is none.
  SimulatorControl* simulator = nullptr;
};

// The readings of a sweep in a running mean: the frequencies and tuning
// words are the newest sweep's, so the older ones need not keep theirs.
// Whole detector counts, as the analysers read them, keep in half the room;
// readings of any other value keep their floats.
struct SweepReadings {
  std::vector<bool> read;        // per point: it was read
  std::vector<uint16_t> counts;  // mag then ph per point, when whole
  std::vector<float> values;     // else mag then ph per point
  float Mag(size_t i) const {
    return counts.empty() ? values[2 * i] : counts[2 * i];
  }
  float Ph(size_t i) const {
    return counts.empty() ? values[2 * i + 1] : counts[2 * i + 1];
  }
  bool Read(size_t i) const { return i < read.size() && read[i]; }
};

// The running mean of the last sweeps (the Average menu): how many, the
// readings of the sweeps in the mean, oldest first, and what they were taken
// at, which the next sweep must share to join them.
struct SweepAverage {
  int count = 1;
  std::vector<SweepReadings> kept;
  std::string key;
  // The restarts so far, and the key and restart count the last sweep was
  // commanded under: a sweep filed under others was measured before a
  // change and joins no mean.
  uint64_t restarts = 0;
  std::string commandedKey;
  uint64_t commandedRestarts = 0;
};

// The signal generator: its output switch, the frequency shown, its base
// for Reset, the one last sent, the synthesiser's ceiling and the step.
struct Generator {
  uint8_t GeneratorOn = 0;
  double GenFreq = 0, GenFreqBase = 0, GenFreqSent = 0, GenFreqMax = 0;
  int32_t GenStep = 0;
};

// The detector's constants for the analyser type, set at the Load event:
// the level offset of its zero and the sign of its level slope.
struct Detector {
  float MagOffset = 0;
  int16_t MagSign = 0;
};

// What the mode toolbar leaves behind, which the tick, the link's plan and
// the readers go by: the mode it last chose (a sweep records the one it was
// taken in), the path and generator flags, and the mode's level offset.
struct ModeState {
  Mode mode = Mode::Reflection;
  int16_t TransmissionPath = 0;
  int16_t GeneratorMode = 0;
  float RLOffset = 0;
};

// The run of the program: its clocks, the tick's own state, and the end.
struct Session {
  // Seconds since 1970 for the time of an added crystal; the system's clock
  // when unset.
  std::function<int64_t()> wallClock;
  int64_t WallSeconds() const;

  // Cycle time.
  uint32_t TickLast = 0;

  // The tick's result and drawing with the inputs they came from: a tick
  // whose inputs have not changed (as on Hold) computes and draws nothing.
  std::shared_ptr<TickCache> tickCache;
  std::shared_ptr<MarkerTableCache> markerTableCache;
  std::shared_ptr<TdrCache> tdrCache;

  // Run at the end of every tick: the program keeps what the user set up
  // for the next run. Unset, nothing is kept.
  std::function<void()> afterTick;

  // Set while a tick runs: a nested event loop (a modal box inside the tick)
  // must not start another one.
  bool inTick = false;
  // Set once the program should end (Exit or the window's close).
  bool ended = false;
  // Screen size in twips, set by the start-up before the Load event centres
  // the window on it.
  float ScreenWidth = 0, ScreenHeight = 0;
  // Whole sweeps in a row that read no point because no reply group could
  // be read, and how many groups those were.
  int32_t unreadSweeps = 0;
  int64_t unreadGroups = 0;
  // Exit came while the analyser still sent a reply: the program ends once
  // it has been sent and the analyser idled.
  bool exiting = false;
};

// The windows beside the main one: the sign check's dialog and the Smith
// chart window, which draws the signed sweep, the crystal list's window
// (frmXtalList) and the bridge calibration's window (frmCal).
struct Windows {
  SignCheckForm signForm;
  SmithForm smithForm;
  // The time domain of the signed sweep (frmTdr).
  TdrForm tdrForm;
  CrystalListForm crystalListForm;
  CalForm calForm;
};

struct App {
  explicit App(const Ports& ports);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Ports io;
  Settings settings;
  MainForm form;
  // The analyser's link, chosen at the Load event from the port type. It
  // keeps its own buffers, pauses and flags.
  std::shared_ptr<AnalyserLink> link;

  // Sweep limits (Hz), step and limit memory.
  SweepLimits limits;

  // The sweep on show: the last one measured or opened, handed over whole.
  // Null until there is one.
  std::shared_ptr<const Sweep> sweep;
  // The mode the toolbar left behind.
  ModeState modeState;

  Generator gen;

  // The owners of the window's state beside the controls.
  Detector detector;
  MarkerState markers;
  ChartState chart;
  CrystalState crystal;
  LoopCalibration loopCal;
  SignCheck signCheck;
  SweepAverage average;
  BridgeCalState bridgeCal;

  // The windows beside the main one, as forms.
  Windows windows;
  // The run: its clocks, the tick's state and the program's end.
  Session session;

  // The settings' colour values as whole colours.
  static int32_t Colour(float value);
};

}  // namespace kx
