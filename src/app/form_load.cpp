// SPDX-License-Identifier: GPL-3.0-or-later
// The Load event of chart1: turns the settings into the window's initial
// state, in a fixed order (the Hold click and the port writes must come
// exactly where they do).
#include "app/form_load.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "app/point_count.h"
#include "app/simulator_menu.h"
#include "app/window_link.h"
#include "chart/chart.h"
#include "core/control.h"
#include "core/numbers.h"
#include "core/synth_range.h"
#include "measure/result.h"
#include "model/app.h"
#include "sweep_range/sweep_range.h"

namespace kx {

namespace {

// (screen - window) rounded half to even, then halved toward zero.
float CentredEdge(float screen, float window) {
  const double diff = RoundEven(static_cast<double>(screen) - window);
  if (!std::isfinite(diff)) return 0;
  return static_cast<float>(std::trunc(diff / 2));
}

void ScalePositions(MainForm& f) {
  const double T = f.picGraph1.top;
  const double H = f.picGraph1.height;
  auto top = [](Control& c, double v) { c.top = static_cast<float>(v); };
  auto level = [](Control& line, double y) {
    line.y1 = line.y2 = static_cast<float>(y);
  };
  top(f.lbl0ohm, T - 100);
  top(f.lbl50ohm, T + H / 6 - 55);
  top(f.lbl75ohm, T + H / 4 - 75);
  top(f.lbl150ohm, T + H / 2 - 100);
  top(f.lbl225ohm, T + 3 * H / 4 - 100);
  top(f.lbl300ohm, T + H - 100);
  top(f.lbl0ohm2, T - 100);
  top(f.lbl75ohm2, T + H / 4 - 100);
  top(f.lbl150ohm2, T + H / 2 - 100);
  top(f.lbl225ohm2, T + 3 * H / 4 - 100);
  top(f.lbl300ohm2, T + H - 100);
  top(f.lbl3db, T + H / 10 - 100);
  top(f.lbl10dB, T + H / 3 - 100);
  top(f.lbl20dB, T + 2 * H / 3 - 100);
  top(f.lbl30dB, T + H - 100);
  for (Control* m : {&f.linM1, &f.linM2}) {
    m->y1 = 0;
    m->y2 = static_cast<float>(H);
  }
  top(f.lblM1, H - 250);
  top(f.lblM2, H - 250);
  level(f.lin10dB, H / 3);
  level(f.lin20dB, 2 * H / 3);
  level(f.lin50ohm, H / 6);
  level(f.lin75ohm, H / 4);
  level(f.lin150ohm, H / 2);
  level(f.lin225ohm, 3 * H / 4);
}

void Colours(App& app) {
  MainForm& f = app.form;
  const Settings& s = app.settings;
  const int32_t swr = App::Colour(s.colorS6), z = App::Colour(s.colorS5),
                rl = App::Colour(s.colorS2), ph = App::Colour(s.colorS1),
                rs = App::Colour(s.colorS4), xs = App::Colour(s.colorS3);
  for (Control* c : {&f.lblSWR, &f.lblMkrSWR, &f.lblswr10, &f.lblswr75,
                     &f.lblswr30, &f.lblswr15, &f.lblswr1})
    c->foreColor = swr;
  f.cmdSWRColour.backColor = swr;
  for (Control* c : {&f.lblZ, &f.lblMkrZ}) c->foreColor = z;
  f.cmdZColour.backColor = z;
  for (Control* c : {&f.lblRL, &f.lblMkrRL}) c->foreColor = rl;
  f.cmdRLColour.backColor = rl;
  for (Control* c : {&f.LineRL1, &f.LineRL2, &f.LineRL3, &f.LineRL4})
    c->borderColor = rl;
  for (Control* c : {&f.lblPH, &f.lblMkrPH, &f.lblPHlab, &f.lbl0ohm,
                     &f.lbl75ohm, &f.lbl150ohm, &f.lbl225ohm, &f.lbl300ohm})
    c->foreColor = ph;
  for (Control* c :
       {&f.LinePH1, &f.LinePH2, &f.LinePH3, &f.LinePH4, &f.LinePH5})
    c->borderColor = ph;
  f.cmdPHColour.backColor = ph;
  for (Control* c : {&f.lblRS, &f.lblMKrRS}) c->foreColor = rs;
  f.cmdRSColour.backColor = rs;
  for (Control* c : {&f.lblXS, &f.lblMkrXS}) c->foreColor = xs;
  f.cmdXSColour.backColor = xs;
}

}  // namespace

void PortStartUp(App& app) {
  // The link for the port type, and its start-up.
  ChooseLink(app);
  if (Link(app).Start()) SetCheck(app.form.chkHold, 1);
}

void FormLoad(App& app) {
  MainForm& f = app.form;
  const Settings& s = app.settings;
  const Locale& loc = app.io.locale;

  // Port number only; the port stays closed.
  app.io.serial->SetCommPort(s.RS_Address);

  // Detector constants.
  if (DetectorSign sign; DetectorSignOf(s.VNA_type, sign)) {
    app.detector.MagOffset = sign.magOffset;
    app.detector.MagSign = sign.magSign;
  }
  if (s.VNA_type == 1) {
    f.fraRL.visible = true;
    f.txtRLoffset.visible = true;
  }

  // The link for the port type, and its start-up.
  PortStartUp(app);

  // Centre on the screen.
  f.left = CentredEdge(app.session.ScreenWidth, f.clientWidth);
  f.top = CentredEdge(app.session.ScreenHeight, f.outerHeight);

  // Flags.
  app.modeState.TransmissionPath = 0;
  app.loopCal.LoopCalServed = 0;
  // The window's checked chkCal is no request of the operator's: the first
  // tick passes it over on either port and the next one drops it.
  app.loopCal.LoopCalAsked = false;
  app.limits.ZoomAutoSave = 1;
  f.cmdSaveSweep.backColor = kGreen;
  app.loopCal.LoopCalCleared = 1;
  app.modeState.GeneratorMode = 0;

  // Chart background.
  f.picGraph1.backColor = App::Colour(s.BackGround);

  // Generator.
  app.gen.GenFreqSent = app.gen.GenFreq = app.gen.GenFreqBase = 10000000;
  app.gen.GeneratorOn = 0;

  // Cable velocity factor.
  SetText(f.txt_VF, FormatLocale(s.InputVelFactor, loc));

  // The highest frequency the generator may be set to.
  app.gen.GenFreqMax = SynthCeilingHz(s.DDS_PLL, s.DDS_CLOCK);
  DisableUnreachablePresets(app.form, app.settings, app.gen.GenFreqMax,
                            app.io.locale);

  // Memories.
  for (int k = 0; k < 10; ++k) f.txtM[k].caption = FormatLocale(s.F_M[k], loc);

  // Level offset; it passes through the box's text form.
  SetText(f.txtRLoffset, "0");
  app.modeState.RLOffset = static_cast<float>(
      ParseDot(FormatLocale(s.RL_OFFSET_Reflection, loc), loc));

  // Point count: of the sweep on show, and of the next sweep.
  f.lblPoints.caption = std::to_string(s.Champ);
  ShowPointBox(app);

  // Scale positions and trace colours.
  ScalePositions(f);
  UpdateSwrScale(f, app.chart.choices.swrTop);
  Colours(app);

  // Per-point arrays, indexes 0..Champ. LoadSettings keeps Champ at 1 or more;
  // settings put in place otherwise still get at least one element.
  const size_t points =
      s.Champ > 0 ? static_cast<size_t>(s.Champ) + 1 : size_t{1};
  app.loopCal.LoopCal.assign(points, 0.0f);

  // A Champ below 1 counts as one point per chart width.
  const double perPoint = s.Champ > 0 ? s.Champ : 1;
  app.chart.PointWidth = static_cast<float>(f.picGraph1.width / perPoint);

  // The first tick comes once the event loop runs.
  f.Timer1.interval = 50;
  f.Timer1.enabled = true;

  // Limits in MHz.
  SetText(
      f.txtStart,
      FormatLocale(static_cast<double>(app.limits.SweepStart) / 1000000, loc));
  SetText(
      f.txtStop,
      FormatLocale(static_cast<double>(app.limits.SweepStop) / 1000000, loc));

  // Not one of the original steps: the Virtual analyser menu, shown while
  // the virtual analyser is the port in use.
  SyncSimulatorMenu(app);
}

}  // namespace kx
