// SPDX-License-Identifier: GPL-3.0-or-later
// The guided sign check: two sweeps, one with a known capacitor in series,
// make a signed sweep; the Smith chart and the matching networks read it.
#include "app/sign_check.h"

#include <cmath>
#include <string>

#include "app/averaging.h"
#include "app/calibration.h"
#include "app/simulator_menu.h"
#include "chart/smith.h"
#include "core/numbers.h"
#include "core/tr.h"
#include "measure/average.h"
#include "measure/bridge_correction.h"
#include "measure/result.h"
#include "measure/sign_check.h"
#include "model/app.h"
#include "readouts/smith_readouts.h"

namespace kx {

namespace {

bool InReflection(const App& app) {
  return app.modeState.mode == Mode::Reflection &&
         app.modeState.GeneratorMode == 0;
}

void Say(App& app, const std::string& text) {
  app.windows.signForm.lblSignResult.caption = text;
}

void ResetRun(App& app) {
  app.signCheck.run = SignCheckRun{};
  app.windows.signForm.cmdSignB.enabled = false;
  app.windows.signForm.lblSignStepC.enabled = false;
  app.windows.signForm.lblSignRemoved.caption.clear();
}

// After B: whether the live sweep shows the capacitor taken out again.
void WatchRemoval(App& app, const Calibration& cal) {
  const SignCheckRun& run = app.signCheck.run;
  // The sweeps as the detector read them, as the check compared them.
  Calibration raw = cal;
  raw.bridge = nullptr;
  const Result live = Measure(app.sweep, raw);
  const CapacitorSeen seen =
      SeriesCapacitorSeen(Measure(run.a, raw), Measure(run.b, raw), live);
  Control& l = app.windows.signForm.lblSignRemoved;
  l.caption =
      seen == CapacitorSeen::Out
          ? Tr("Sign check",
               "The capacitor is out: the sweep matches Measure A again.")
      : seen == CapacitorSeen::In
          ? Tr("Sign check",
               "The capacitor is still in: the sweep matches Measure B. Take "
               "it out before you measure the load.")
          : Tr("Sign check",
               "The sweep matches neither Measure A nor Measure B: is the "
               "load connected as in step 1?");
  l.foreColor = seen == CapacitorSeen::Out  ? kGreen
                : seen == CapacitorSeen::In ? kRed
                                            : kBlack;
}

// The box's capacitor in pF, or 0 when it holds no positive number.
double BoxPf(const App& app) {
  const auto v =
      ParseLocale(app.windows.signForm.txtSignC.caption, app.io.locale);
  return v && *v > 0 && std::isfinite(*v) ? *v : 0;
}

// A step begins: it takes the first sweep begun after this press.
bool Begin(App& app, SignCheckRun::Step step) {
  if (!InReflection(app)) {
    Say(app, Tr("Sign check", "The sign check works in Reflection mode only."));
    return false;
  }
  app.signCheck.run.step = step;
  app.signCheck.run.before = app.sweep;
  // The step's sweep is a mean of this step's sweeps only: the load has
  // just been changed by hand.
  RestartAverage(app);
  Say(app, app.form.chkHold.Checked()
               ? Tr("Sign check", "Waiting for a sweep: release Hold.")
               : Tr("Sign check", "Measuring\u2026"));
  return true;
}

}  // namespace

void WireSignCheck(App& a) {
  a.form.cmdSignCheck.click = [&a] { OnSignCheckOpen(a); };
  a.windows.signForm.cmdSignA.click = [&a] { OnSignA(a); };
  a.windows.signForm.cmdSignB.click = [&a] { OnSignB(a); };
  a.windows.signForm.cmdSignClose.click = [&a] {
    a.windows.signForm.visible = false;
  };
  if (MenuEntry* e = a.form.FindMenuEntry("mnuSmith"))
    e->click = [&a] { OnSmithOpen(a); };
}

void OnSignCheckOpen(App& app) {
  app.windows.signForm.visible = true;
  if (app.signCheck.run.step == SignCheckRun::Step::Idle &&
      app.windows.signForm.lblSignResult.caption.empty())
    Say(app, Tr("Sign check",
                "Two sweeps with the same limits; keep cables still."));
}

void OnSignA(App& app) {
  const double pf = BoxPf(app);
  if (pf <= 0) {
    Say(app, Tr("Sign check",
                "Enter the capacitor's value in pF (a number above 0)."));
    return;
  }
  ResetRun(app);
  if (!Begin(app, SignCheckRun::Step::WaitA)) return;
  app.signCheck.run.seriesPf = pf;
  if (app.windows.signForm.remember)
    app.windows.signForm.remember(app.windows.signForm.txtSignC.caption);
  // The virtual analyser's "Series capacitor" inserts this value.
  if (app.io.simulator) SetSeriesCapacitorPf(app, pf);
}

void OnSignB(App& app) {
  if (app.signCheck.run.step != SignCheckRun::Step::HaveA) {
    Say(app, Tr("Sign check", "Press Measure A first."));
    return;
  }
  const double pf = BoxPf(app);
  if (pf != app.signCheck.run.seriesPf) {
    // The value typed after A is the capacitor inserted now.
    if (pf <= 0) {
      Say(app, Tr("Sign check",
                  "Enter the capacitor's value in pF (a number above 0)."));
      return;
    }
    app.signCheck.run.seriesPf = pf;
    if (app.windows.signForm.remember)
      app.windows.signForm.remember(app.windows.signForm.txtSignC.caption);
    if (app.io.simulator) SetSeriesCapacitorPf(app, pf);
  }
  Begin(app, SignCheckRun::Step::WaitB);
}

void SignCheckState(App& app) {
  app.form.cmdSignCheck.visible = InReflection(app);
  SignCheckRun& run = app.signCheck.run;
  auto fits = [&app](float start, float stop, int32_t champ) {
    return InReflection(app) && start == app.limits.SweepStart &&
           stop == app.limits.SweepStop && champ == app.settings.Champ;
  };
  if (run.step == SignCheckRun::Step::Remove) {
    // The check is over: a sweep of other limits shows nothing of the
    // capacitor, and the outcome keeps its own words.
    if (!fits(run.a->start, run.a->stop, run.a->champ)) ResetRun(app);
  } else if (run.a && !fits(run.a->start, run.a->stop, run.a->champ)) {
    ResetRun(app);
    Say(app, Tr("Sign check",
                "The limits, the point count or the mode changed after "
                "Measure A, so the check was cancelled. Press Measure A "
                "again."));
  } else if (run.step == SignCheckRun::Step::WaitA && !InReflection(app)) {
    ResetRun(app);
    Say(app, Tr("Sign check", "The mode changed, so the check was cancelled."));
  }
  const SignedSweep& s = app.signCheck.signedSweep;
  if (s.Held() && !fits(s.start, s.stop, s.champ))
    app.signCheck.signedSweep = {};
}

void ServeSignCheck(App& app, const Calibration& cal) {
  SignCheckRun& run = app.signCheck.run;
  const bool waiting = run.step == SignCheckRun::Step::WaitA ||
                       run.step == SignCheckRun::Step::WaitB ||
                       run.step == SignCheckRun::Step::Remove;
  if (!waiting || !app.sweep || app.sweep == run.before) return;
  // With averaging on, the step waits until the mean is whole.
  if (!AverageFull(app.average)) return;
  const Sweep& s = *app.sweep;
  // Only a sweep measured now, in this mode, over the limits in force.
  if (s.mode != Mode::Reflection || s.source == SweepSource::File || !s.Any() ||
      s.start != app.limits.SweepStart || s.stop != app.limits.SweepStop ||
      s.champ != app.settings.Champ)
    return;
  if (run.step == SignCheckRun::Step::WaitA) {
    run.a = app.sweep;
    run.step = SignCheckRun::Step::HaveA;
    app.windows.signForm.cmdSignB.enabled = true;
    Say(app, Fill(Tr("Sign check",
                     "A measured. Now insert the %1 pF "
                     "capacitor in series and press Measure B."),
                  {FormatHash2(run.seriesPf, app.io.locale)}));
    return;
  }
  if (run.step == SignCheckRun::Step::Remove) {
    run.before = app.sweep;
    WatchRemoval(app, cal);
    return;
  }
  // The check itself reads the sweeps as the detector gave them; a bridge
  // calibration signs them again through its error boxes.
  Calibration raw = cal;
  raw.bridge = nullptr;
  const Result a = Measure(run.a, raw);
  const Result b = Measure(app.sweep, raw);
  SignedSweep& signedSweep = app.signCheck.signedSweep;
  signedSweep = CheckSign(a, b, run.seriesPf, app.settings.Z_value);
  signedSweep.b = app.sweep;
  const std::shared_ptr<const CheckedSign> checked =
      cal.bridge ? CheckThrough(*cal.bridge, a, b, signedSweep.seriesPf)
                 : nullptr;
  // The capacitor must come out again before the load is measured; the
  // next sweeps show whether it has.
  run.step = SignCheckRun::Step::Remove;
  run.b = app.sweep;
  run.before = app.sweep;
  app.windows.signForm.lblSignStepC.enabled = true;
  app.windows.signForm.lblSignRemoved.foreColor = kBlack;
  app.windows.signForm.lblSignRemoved.caption =
      Tr("Sign check", "Waiting for the next sweep\u2026");
  Say(app, (checked ? CheckedSignSummary(checked->signedSweep)
                    : SignCheckSummary(signedSweep)) +
               " " +
               Tr("Sign check",
                  "Held until the limits, points, mode or port change."));
}

void DropSignCheck(App& app) {
  if (app.signCheck.run.step != SignCheckRun::Step::Idle &&
      app.signCheck.run.step != SignCheckRun::Step::Remove)
    Say(app, Tr("Sign check", "The port changed, so the check was cancelled."));
  ResetRun(app);
  app.signCheck.signedSweep = {};
}

void OnSmithOpen(App& app) {
  app.windows.smithForm.visible = true;
  UpdateSmith(app, ReadCalibration(app));
}

const SignedSweep& SignedInForce(const App& app, const Calibration& cal) {
  if (cal.bridge && cal.bridge->check) return cal.bridge->check->signedSweep;
  return app.signCheck.signedSweep;
}

void OnSmithMouse(App& app, float x, float y, bool inside) {
  SmithForm& f = app.windows.smithForm;
  const Calibration cal = ReadCalibration(app);
  const SignedSweep& s = SignedInForce(app, cal);
  if (!inside || !s.Held()) {
    f.lblSmithReadout.caption = s.Held() ? SmithPointAt() : "";
    return;
  }
  const long i = NearestSmithPoint(s, SmithGamma(f.picSmith, x, y, f.zoom),
                                   /*radius=*/0.08 / f.zoom.scale);
  f.lblSmithReadout.caption = SmithPointText(s, i, app.io.locale);
}

void OnSmithWheel(App& app, float x, float y, double steps) {
  SmithForm& f = app.windows.smithForm;
  f.zoom =
      ZoomedAbout(f.picSmith, f.zoom, x, y, std::pow(kSmithZoomStep, steps));
  UpdateSmith(app, ReadCalibration(app));
  // The chart moved under the mouse: read the point now under it.
  OnSmithMouse(app, x, y, true);
}

void OnSmithWhole(App& app) {
  app.windows.smithForm.zoom = {};
  UpdateSmith(app, ReadCalibration(app));
}

void UpdateSmith(App& app, const Calibration& cal) {
  SmithForm& f = app.windows.smithForm;
  if (!f.visible) return;  // drawn when shown
  const SignedSweep& s = SignedInForce(app, cal);
  const Settings& set = app.settings;
  const MainForm& m = app.form;
  SmithLook look;
  look.background = m.picGraph1.backColor;
  look.trace = App::Colour(set.colorS3);
  look.marker1Colour = m.linM1.borderColor;
  look.marker2Colour = m.linM2.borderColor;
  look.bestColour = m.linM3.borderColor;
  look.marker1 = m.chkMkr1.Checked() ? app.markers.Mkr1Point : -1;
  look.marker2 = m.chkMkr2.Checked() ? app.markers.Mkr2Point : -1;
  look.best = m.linM3.visible ? app.markers.Mkr3Point : -1;
  look.z0 = set.Z_value;
  look.zoom = f.zoom;
  look.locale = app.io.locale;
  // Redrawn only when something it shows changed: the view repaints on a
  // new drawing.
  Control probe = f.picSmith;
  DrawSmith(probe, s, look);
  if (probe.drawing != f.picSmith.drawing || probe.texts != f.picSmith.texts ||
      probe.backColor != f.picSmith.backColor) {
    DrawSmith(f.picSmith, s, look);
  }
  const SmithReadout r =
      SmithReadoutOf(s, look.marker1, f.zoom.scale, app.io.locale);
  f.lblSmithHelp.caption = r.help;
  if (!s.Held())
    f.lblSmithReadout.caption.clear();
  else if (f.lblSmithReadout.caption.empty())
    f.lblSmithReadout.caption = SmithPointAt();
  f.lblMatchHead.caption = r.matchHead;
  for (size_t k = 0; k < f.lblMatch.size(); ++k)
    f.lblMatch[k].caption = k < r.match.size() ? r.match[k] : "";
}

}  // namespace kx
