// SPDX-License-Identifier: GPL-3.0-or-later
// The running program: the settings, the main window's controls and state,
// and the injected ports. Handlers and the tick are plain functions on it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ports.h"
#include "core/simulator_control.h"
#include "model/dialog_forms.h"
#include "model/main_form.h"
#include "model/settings.h"
#include "model/signed_sweep.h"
#include "model/sweep.h"

namespace kx {

class AnalyserLink;
// What the tick last computed and drew, defined by the tick.
struct TickCache;

struct Ports {
  PortIo* lpt = nullptr;
  SerialPort* serial = nullptr;
  Clock* clock = nullptr;
  Dialogs* dialogs = nullptr;
  Locale locale;
  // The virtual analyser's switch; null where there is none.
  SimulatorControl* simulator = nullptr;
};

// The crystal results' own through reference: the levels of one sweep, dB,
// and its phase readings, degrees, per point, with the limits and point
// count they were taken at.
struct XtalReference {
  std::vector<float> level, phase;
  float start = 0, stop = 0;
  int32_t champ = 0;
  bool Held() const { return !level.empty(); }
  bool operator==(const XtalReference&) const = default;
};

// A sweep kept for comparison (cmdMemory). It stays valid only for the same
// limits and point count.
struct TraceMemory {
  bool held = false;
  std::shared_ptr<const Sweep> sweep;
  float start = 0, stop = 0;  // SweepStart and SweepStop
  int32_t points = 0;         // Champ
};

// How the user has the chart drawn (View menu).
struct ChartChoices {
  // The top of the SWR scale: 10 (the designed scale, 0 to 10), or 3 or 2
  // (1 at the bottom edge, the top value at the top edge).
  int swrTop = 10;
  bool legend = true;
};

// A trace read from a file to compare with (File > Open Reference...). Not a
// measurement of any sweep: it stays until the user drops it.
struct ReferenceTrace {
  std::string name;                 // the file's name, for the legend
  std::vector<double> freq, level;  // Hz, dB
  bool reflection = true;           // an SWR can be drawn from it
  bool operator==(const ReferenceTrace&) const = default;
};

// The running mean of the last sweeps (the Average menu): how many, the
// sweeps in the mean, and what they were taken at, which the next sweep must
// share to join them.
struct SweepAverage {
  int count = 1;
  std::vector<std::shared_ptr<const Sweep>> kept;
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

  // The loop calibration's levels, dB, indexes 0..Champ.
  std::vector<float> LoopCal;

  // The sweep on show: the last one measured or opened, handed over whole.
  // Null until there is one.
  std::shared_ptr<const Sweep> sweep;
  // The mode the toolbar last chose; a sweep records the one it was taken in.
  Mode mode = Mode::Reflection;

  // Main-window state.
  int16_t TransmissionPath = 0;
  int16_t GeneratorMode = 0;
  Generator gen;
  uint8_t LoopCalServed = 0;
  uint8_t LoopCalCleared = 0;
  double LoopCalStep = 0;
  // The operator checked chkCal (only shown in Transmission mode) and no
  // tick has served it yet. The window's checked box at start-up is no such
  // request: it is passed over, and nothing is calibrated unasked.
  bool LoopCalAsked = false;
  uint8_t ZoomAutoSave = 0;
  float RLOffset = 0;
  float MagOffset = 0;
  int16_t MagSign = 0;
  float PointWidth = 0;
  int32_t Mkr1Point = 0, Mkr2Point = 0, Mkr3Point = 0;
  float Mkr1Gamma = 0, Mkr2Gamma = 0, Mkr3Gamma = 0;
  float Mkr1UH = 0, Mkr2UH = 0, Mkr1PF = 0, Mkr2PF = 0;

  // Best point of the tick.
  float BestMag = 0, BestIndex = 0;
  // "Minimum" was checked when a file's name came on show, which unchecks
  // it: a measured sweep on show keeps its best point and antenna answers,
  // and the box is checked again once the name goes.
  bool MinimumKept = false;
  double MkrBandwidth = 0;
  float CableLossM1 = 0, CableLossM2 = 0;

  // Chart scale and the values one sweep's traces hand to the next.
  uint8_t RLScale = 1;
  float LastPhY = 0, LastRLY = 0;
  float LastZY = 0, LastXsY = 0, LastRsY = 0, LastSwrY = 0;

  TraceMemory memory;
  ChartChoices chart;
  std::vector<ReferenceTrace> references;  // at most kMaxReferences

  // The sign check: its dialog, the run between its two steps, and the
  // signed sweep it made. The Smith chart window draws that sweep.
  SignCheckForm signForm;
  SignCheckRun signRun;
  SignedSweep signedSweep;
  SmithForm smithForm;
  SweepAverage average;

  // The crystal list (frmXtalList): the crystals added, in the order they
  // were added, and the file that keeps them (empty: kept for this run only).
  XtalListForm xtalListForm;
  std::vector<XtalEntry> xtalList;
  std::string xtalListPath;
  // The list as this run last read or wrote the file: what it changed since
  // is merged into the file as another run may have left it.
  std::vector<XtalEntry> xtalListKept;
  // The values the crystal frame shows now, which "Add" appends.
  XtalValues xtalShown;
  // Seconds since 1970 for the time of an added crystal; the system's clock
  // when unset.
  std::function<int64_t()> wallClock;

  // Cycle time.
  uint32_t TickLast = 0;

  XtalReference XtalRef;

  // The tick's result and drawing with the inputs they came from: a tick
  // whose inputs have not changed (as on Hold) computes and draws nothing.
  std::shared_ptr<TickCache> tickCache;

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

  // The settings' colour values as whole colours.
  static int32_t Colour(float value);
};

}  // namespace kx
