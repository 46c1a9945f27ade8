// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/handlers.h"

#include <string>

#include "app/averaging.h"
#include "app/cal_window.h"
#include "app/chart_choices.h"
#include "app/crystal_list.h"
#include "app/hold.h"
#include "app/loop_cal.h"
#include "app/marker_table.h"
#include "app/mode_select.h"
#include "app/point_count.h"
#include "app/reference_files.h"
#include "app/result_frames.h"
#include "app/s1p_file.h"
#include "app/shutdown.h"
#include "app/sign_check.h"
#include "app/simulator_menu.h"
#include "app/sweep_files.h"
#include "app/tdr_window.h"
#include "app/window_link.h"
#include "gen/generator.h"
#include "gen/memories.h"
#include "measure/average.h"
#include "model/app.h"
#include "readouts/markers.h"
#include "sweep_range/sweep_range.h"
#include "traces/trace_switches.h"

namespace kx {

// Connects the controls, menu entries and toolbar buttons of the main window to their handlers,
// and calls the wiring functions of the sign check, TDR, calibration and crystal list. Each
// handler is a lambda holding a reference to the App, so the App must stay in place for as long as
// events can arrive. State such as the link or the shown point count is looked up at the click,
// while loop values such as an index or a name are fixed at wiring.
void WireHandlers(App& a) {
  MainForm& f = a.form;

  f.chkHold.click = [&a] { OnHoldClick(a); };
  f.chkCal.click = [&a] { OnCalClick(a); };

  // ShownChamp is asked at each click, so the step follows the sweep on show at that moment and
  // not the one at start-up.
  f.cmdMrk1Down.click = [&a] { StepMarker(a.form, ShownChamp(a), 1, -1); };
  f.cmdMrk1Up.click = [&a] { StepMarker(a.form, ShownChamp(a), 1, +1); };
  f.cmdMrk2Down.click = [&a] { StepMarker(a.form, ShownChamp(a), 2, -1); };
  f.cmdMrk2Up.click = [&a] { StepMarker(a.form, ShownChamp(a), 2, +1); };

  f.cmdSaveSweep.click = [&a] { OnSaveSweep(a); };
  f.cmdRecallSweep.click = [&a] { OnRecallSweep(a); };
  // The range must be set before Hold is released, since the release lets sweeping resume with the
  // limits then in force.
  f.cmdZoomSweep.click = [&a] {
    OnZoomSweep(a);
    // The zoomed range is swept at once.
    SetCheck(a.form.chkHold, 0);
  };
  f.cmdFullSweep.click = [&a] { OnFullSweep(a); };
  f.txtPoints.click = [&a] { OnPointsApplied(a); };
  // The lambda keeps a reference to the array element itself, so these option buttons must not be
  // moved after wiring.
  for (Control& o : f.optA) o.click = [&a, &o] { OnBandPreset(a, o); };
  for (Control& o : f.optB) o.click = [&a, &o] { OnBandPreset(a, o); };
  // Here the loop variable is a pointer that ends with each pass, so it is captured by value. A
  // reference to it would dangle.
  for (Control* o : {&f.opt70cm, &f.opt23cm, &f.opt13cm})
    o->click = [&a, o] { OnBandPreset(a, *o); };
  f.chkBands.click = [&a] { OnBandsClick(a); };
  f.optHFband.click = [&a] { OnHFband(a); };
  f.optVHFband.click = [&a] { OnVHFband(a); };
  f.optUHFband.click = [&a] { OnUHFband(a); };

  f.cmdAllTraces.click = [&a] { OnAllTraces(a); };
  f.cmdNoTraces.click = [&a] { OnNoTraces(a); };
  f.cmdMemory.click = [&a] { OnMemory(a); };
  f.cmdMemoryClear.click = [&a] { OnMemoryClear(a); };
  for (Control* b : {&f.cmdSWRColour, &f.cmdZColour, &f.cmdRLColour,
                     &f.cmdPHColour, &f.cmdRSColour, &f.cmdXSColour,
                     &f.cmdMkr1Colour, &f.cmdMkr2Colour, &f.cmdMkr3Colour})
    b->click = [&a, b] { ApplyTraceColour(a, *b); };

  // Link(a) is resolved at the click, so a port chosen later is the one used.
  f.cmdStart.click = [&a] { OnStartClick(a, Link(a)); };
  f.cmdUP.click = [&a] { OnUpClick(a); };
  f.cmdDOWN.click = [&a] { OnDownClick(a); };
  f.cmd0.click = [&a] { OnResetClick(a); };
  f.SliderF.click = [&a] { OnSliderClick(a); };
  for (int k = 0; k < 10; ++k) f.cmdM[k].click = [&a, k] { OnSetMemory(a, k); };
  f.cmdRECAL.click = [&a] { OnRecallMemories(a); };
  f.cmdXtalRef.click = [&a] { OnCrystalRef(a); };

  // Entries are matched by name across the menus. An entry whose name is not listed keeps the
  // click it had.
  for (Menu& m : f.menus)
    for (MenuEntry& e : m.entries) {
      if (e.name == "mnuOpen") e.click = [&a] { OnOpen(a); };
      if (e.name == "mnuSaveVec") e.click = [&a] { OnSaveVec(a); };
      if (e.name == "mnuSaveCsv") e.click = [&a] { OnSaveCsv(a); };
      if (e.name == "mnuSaveCsvFull") e.click = [&a] { OnSaveCsvFull(a); };
      if (e.name == "mnuSaveS1p") e.click = [&a] { OnSaveS1p(a); };
      if (e.name == "mnuExit") e.click = [&a] { OnExit(a); };
      if (e.name == "mnuSwr10") e.click = [&a] { OnSwrScale(a, 10); };
      if (e.name == "mnuSwr3") e.click = [&a] { OnSwrScale(a, 3); };
      if (e.name == "mnuSwr2") e.click = [&a] { OnSwrScale(a, 2); };
      if (e.name == "mnuLegend") e.click = [&a] { OnLegend(a); };
      if (e.name == "mnuMkrKeepFreq") e.click = [&a] { OnKeepFrequency(a); };
      if (e.name == "mnuMarkerTable") e.click = [&a] { OnMarkerTable(a); };
      if (e.name == "mnuOpenRef") e.click = [&a] { OnOpenReference(a); };
      if (e.name == "mnuClearRefs") e.click = [&a] { OnClearReferences(a); };
      // mnuSaveImage and mnuCopyChart are the view's: they paint the chart.
      // mnuAbout is the view's: the About box is a window of its own.
    }
  // The entries share one handler, which tells them apart by the copied name.
  if (Menu* sim = f.FindMenu("mnuSimulator"))
    for (MenuEntry& e : sim->entries) {
      std::string name = e.name;
      e.click = [&a, name] { OnSimulatorEntry(a, name); };
    }
  WireSignCheck(a);
  WireTdr(a);
  WireCalWindow(a);
  WireCrystalList(a);
  if (Menu* avg = f.FindMenu("mnuAverage"))
    for (MenuEntry& e : avg->entries) {
      // The caption is the setting: "16" gives a count of 16. It is parsed once, here, and
      // std::stoi throws if a caption does not begin with a number, so such an entry would stop
      // the wiring.
      const int count = std::stoi(e.caption);
      e.click = [&a, count] { SetAverageCount(a, count); };
    }
  for (ToolButton& b : f.toolbar) {
    std::string key = b.key;
    b.click = [&a, key] { SelectMode(a, key); };
  }
}

}  // namespace kx
