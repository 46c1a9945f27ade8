// SPDX-License-Identifier: GPL-3.0-or-later
// Trace drawing and the chart's scales.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/kept_colours.h"
#include "core/drawing.h"
#include "core/outside_interfaces.h"

namespace kx {
struct ChartState;
struct GroupDelay;
struct Control;
struct MainForm;
struct Result;
struct ReferenceTrace;
struct Settings;

// What the traces look like: size, level scale, switches and colours. Read
// from the window once per drawing.
struct ChartView {
  double W = 0, H = 0;
  uint8_t rlScale = 1;
  int swrTop = 10;  // see ChartChoices
  bool ph = false, rl = false, z = false, xs = false, rs = false, swr = false;
  int32_t phColour = 0, rlColour = 0, xsColour = 0, rsColour = 0, zColour = 0,
          swrColour = 0;
  KeptColours kept;  // the memory's and the references' pens
  // The group delay (Transmission): its pen, the points of its fit and the
  // delay at the chart's top edge (0 at the bottom).
  bool gd = false;
  int32_t gdColour = 0;
  int gdAperture = 5;  // kGdAperture
  double gdTopNs = 0;
  bool operator==(const ChartView&) const = default;
};
ChartView ViewOf(const MainForm& f, const Settings& s, const ChartState& c);

// The heights of the scales: level 0 dB at the top and 30 dB (60 dB at
// scale 2) at the bottom, phase 0 to 180 degrees, SWR 0 to 10 from the
// bottom (on the zoomed SWR scales 1 at the bottom to their top value at
// the top), ohms 0 to 300 from the top.
double LevelY(const ChartView& v, double levelDb);
double PhaseY(const ChartView& v, double degrees);
double SwrY(const ChartView& v, double swr);
double OhmY(const ChartView& v, double ohm);
double GroupDelayY(const ChartView& v, double seconds);
// The group delay's pen: apart from the traces', the markers' and the kept
// traces' colours, and read on the chart's background.
int32_t GroupDelayColourOn(int32_t background);
// The delay at the scale's top: the first of 1, 2, 4, 6, 8 and 10 times a
// power of ten that holds the largest value given (1 ns for none).
double GroupDelayTopNs(const std::vector<double>& seconds);
// x of a frequency on the axis of a result's own sweep.
double FreqX(const ChartView& v, const Result& r, double freqHz);

// Clears the picture and draws the memory (when given) and the traces of a
// result: every point drawn was measured, at its own frequency. Each trace
// is a chain through the measured points, joined across points the sweep
// did not visit, broken at points the synthesiser cannot make; a value
// without a finite height is left out.
// The references follow the memory, each at its own frequencies on the
// result's axis; their points outside the sweep are left out. The group
// delay of the result, when given and switched on, comes last: a measured
// point without a delay (a fold of the phase) is a gap in it.
void DrawTraces(Control& pic, const ChartView& v, const Result& result,
                const Result* memory,
                const std::vector<ReferenceTrace>* references = nullptr,
                const GroupDelay* groupDelay = nullptr);
// The memory's traces as DrawTraces draws them: a drawing kept for as long
// as the memory, its calibration and the view stand needs no result of the
// memory beside it.
Drawing MemoryTraces(const ChartView& v, const Result& memory);
// DrawTraces with the memory's traces drawn already (MemoryTraces): the
// same drawing.
void DrawTraces(Control& pic, const ChartView& v, const Result& result,
                const Drawing& memoryTraces,
                const std::vector<ReferenceTrace>* references,
                const GroupDelay* groupDelay = nullptr);

// The outer right scale: the group delay's from 0 at the bottom to `topNs`
// at the top while `on`, else the impedance's as designed.
void UpdateGroupDelayScale(MainForm& f, bool on, double topNs,
                           const Locale& loc);

// The SWR scale's labels and grid lines for the scale's top `swrTop`
// (ChartChoices): on the designed scale 0 to 10 they stand where the window
// was designed with them; on a zoomed one at the values their captions name.
void UpdateSwrScale(MainForm& f, int swrTop);

// One line of the chart's legend: a trace shown, or a kept or reference
// trace with its dash.
struct LegendEntry {
  std::string text;
  int32_t colour = 0;
  bool dashed = false;
  uint8_t pattern = 0;
  bool operator==(const LegendEntry&) const = default;
};
// The traces switched on, in the order of their switches, each named by its
// switch's caption (name and unit), then the kept sweep's traces, then each
// reference by its file name (saying so when none of its points lies in the
// sweep from `start` to `stop`, Hz). The generator has no kept or reference
// traces.
std::vector<LegendEntry> LegendOf(const MainForm& f, const ChartView& v,
                                  const ChartState& c, bool generator,
                                  double start, double stop);

// The level scale's labels and lines for chkRLx2, and the scale it sets.
void UpdateLevelScale(MainForm& f, ChartState& c);
void UpdateGridVisibility(MainForm& f);
// Writes the limits and the grid divisions between them, in MHz, into the
// frequency labels under the chart.
void UpdateFrequencyAxis(MainForm& f, const Locale& loc, float start,
                         float stop);
}  // namespace kx
