// SPDX-License-Identifier: GPL-3.0-or-later
// The guided sign check: two sweeps, one with a known capacitor in series,
// make a signed sweep; the Smith chart and the matching networks read it.
#include "app/sign_check.h"

#include <cmath>
#include <string>

#include "app/simulator_menu.h"
#include "chart/smith.h"
#include "core/numbers.h"
#include "measure/average.h"
#include "measure/matching.h"
#include "measure/result.h"
#include "measure/sign_check.h"
#include "model/app.h"

namespace kx {

namespace {

constexpr const char* kNoCheck =
    "No sign check yet. The detector gives |X| but not its sign, so no trace "
    "is drawn rather than a guessed half. In Reflection mode press \"Sign "
    "check\u2026\" and follow its two steps.";

constexpr const char* kPointAt = "Point at the trace to read its values.";

bool InReflection(const App& app) {
  return app.mode == Mode::Reflection && app.GeneratorMode == 0;
}

void Say(App& app, const std::string& text) {
  app.signForm.lblSignResult.caption = text;
}

void ResetRun(App& app) {
  app.signRun = SignCheckRun{};
  app.signForm.cmdSignB.enabled = false;
}

// The box's capacitor in pF, or 0 when it holds no positive number.
double BoxPf(const App& app) {
  const auto v = ParseLocale(app.signForm.txtSignC.caption, app.io.locale);
  return v && *v > 0 && std::isfinite(*v) ? *v : 0;
}

// A step begins: it takes the first sweep begun after this press.
bool Begin(App& app, SignCheckRun::Step step) {
  if (!InReflection(app)) {
    Say(app, "The sign check works in Reflection mode only.");
    return false;
  }
  app.signRun.step = step;
  app.signRun.before = app.sweep;
  // The step's sweep is a mean of this step's sweeps only: the load has
  // just been changed by hand.
  RestartAverage(app);
  Say(app, app.form.chkHold.Checked() ? "Waiting for a sweep: release Hold."
                                      : "Measuring\u2026");
  return true;
}

std::string Mhz(double hz, const Locale& loc) {
  return FormatUpTo(hz / 1e6, 6, loc) + " MHz";
}

std::string Ohms(double v, const Locale& loc) { return FormatHash2(v, loc); }

std::string ElementLine(const MatchElement& e, double freq, const Locale& loc) {
  if (!std::isfinite(e.x)) return "nothing";
  if (std::fabs(e.x) < 1e-9) return "a wire";
  return ElementText(e.x, freq, loc) + " (X " + (e.x > 0 ? "+" : "-") +
         Ohms(std::fabs(e.x), loc) + ")";
}

void UpdateMatch(App& app) {
  SmithForm& s = app.smithForm;
  const Locale& loc = app.io.locale;
  for (Control& l : s.lblMatch) l.caption.clear();
  const SignedSweep& sweep = app.signedSweep;
  const SignedPoint* p =
      app.form.chkMkr1.Checked() ? sweep.At(app.Mkr1Point) : nullptr;
  if (!sweep.Held()) {
    s.lblMatchHead.caption = "Needs a sign check.";
    return;
  }
  if (!p || !std::isfinite(p->x)) {
    s.lblMatchHead.caption = "Marker 1 is off or on a point not measured.";
    return;
  }
  const double z0 = sweep.z0;
  std::string head = "At " + Mhz(p->freq, loc) + ": " + Ohms(p->r, loc) +
                     (p->x < 0 ? " -j" : " +j") + Ohms(std::fabs(p->x), loc) +
                     " ohm to " + Ohms(z0, loc) + " ohm.";
  if (p->state == SignState::Unsure)
    head += " The sign is unsure here: the networks may be mirrored.";
  s.lblMatchHead.caption = head;
  const std::vector<LNetwork> nets = MatchL(p->r, p->x, z0, p->freq);
  if (nets.empty()) {
    s.lblMatch[0].caption = "Already matched: no network needed.";
    return;
  }
  for (size_t k = 0; k < nets.size() && k < s.lblMatch.size(); ++k) {
    const LNetwork& n = nets[k];
    s.lblMatch[k].caption =
        n.shuntAtLoad
            ? "Across the load " + ElementLine(n.atLoad, p->freq, loc) +
                  ", then in series " + ElementLine(n.atSource, p->freq, loc)
            : "In series with the load " + ElementLine(n.atLoad, p->freq, loc) +
                  ", then across " + ElementLine(n.atSource, p->freq, loc);
  }
}

}  // namespace

void WireSignCheck(App& a) {
  a.form.cmdSignCheck.click = [&a] { OnSignCheckOpen(a); };
  a.signForm.cmdSignA.click = [&a] { OnSignA(a); };
  a.signForm.cmdSignB.click = [&a] { OnSignB(a); };
  a.signForm.cmdSignClose.click = [&a] { a.signForm.visible = false; };
  if (MenuEntry* e = a.form.FindMenuEntry("mnuSmith"))
    e->click = [&a] { OnSmithOpen(a); };
}

void OnSignCheckOpen(App& app) {
  app.signForm.visible = true;
  if (app.signRun.step == SignCheckRun::Step::Idle &&
      app.signForm.lblSignResult.caption.empty())
    Say(app, "Two sweeps with the same limits; keep cables still.");
}

void OnSignA(App& app) {
  const double pf = BoxPf(app);
  if (pf <= 0) {
    Say(app, "Enter the capacitor's value in pF (a number above 0).");
    return;
  }
  ResetRun(app);
  if (!Begin(app, SignCheckRun::Step::WaitA)) return;
  app.signRun.seriesPf = pf;
  if (app.signForm.remember)
    app.signForm.remember(app.signForm.txtSignC.caption);
  // The virtual analyser's "Series capacitor" inserts this value.
  if (app.io.simulator) SetSeriesCapacitorPf(app, pf);
}

void OnSignB(App& app) {
  if (app.signRun.step != SignCheckRun::Step::HaveA) {
    Say(app, "Press Measure A first.");
    return;
  }
  const double pf = BoxPf(app);
  if (pf != app.signRun.seriesPf) {
    // The value typed after A is the capacitor inserted now.
    if (pf <= 0) {
      Say(app, "Enter the capacitor's value in pF (a number above 0).");
      return;
    }
    app.signRun.seriesPf = pf;
    if (app.signForm.remember)
      app.signForm.remember(app.signForm.txtSignC.caption);
    if (app.io.simulator) SetSeriesCapacitorPf(app, pf);
  }
  Begin(app, SignCheckRun::Step::WaitB);
}

void SignCheckState(App& app) {
  app.form.cmdSignCheck.visible = InReflection(app);
  SignCheckRun& run = app.signRun;
  auto fits = [&app](float start, float stop, int32_t champ) {
    return InReflection(app) && start == app.limits.SweepStart &&
           stop == app.limits.SweepStop && champ == app.settings.Champ;
  };
  if (run.a && !fits(run.a->start, run.a->stop, run.a->champ)) {
    ResetRun(app);
    Say(app,
        "The limits, the point count or the mode changed after Measure A, "
        "so the check was cancelled. Press Measure A again.");
  } else if (run.step == SignCheckRun::Step::WaitA && !InReflection(app)) {
    ResetRun(app);
    Say(app, "The mode changed, so the check was cancelled.");
  }
  const SignedSweep& s = app.signedSweep;
  if (s.Held() && !fits(s.start, s.stop, s.champ)) app.signedSweep = {};
}

void ServeSignCheck(App& app) {
  SignCheckRun& run = app.signRun;
  const bool waiting = run.step == SignCheckRun::Step::WaitA ||
                       run.step == SignCheckRun::Step::WaitB;
  if (!waiting || !app.sweep || app.sweep == run.before) return;
  // With averaging on, the step waits until the mean is whole.
  if (!AverageFull(app)) return;
  const Sweep& s = *app.sweep;
  // Only a sweep measured now, in this mode, over the limits in force.
  if (s.mode != Mode::Reflection || s.source == SweepSource::File || !s.Any() ||
      s.start != app.limits.SweepStart || s.stop != app.limits.SweepStop ||
      s.champ != app.settings.Champ)
    return;
  if (run.step == SignCheckRun::Step::WaitA) {
    run.a = app.sweep;
    run.step = SignCheckRun::Step::HaveA;
    app.signForm.cmdSignB.enabled = true;
    Say(app, "A measured. Now insert the " +
                 FormatHash2(run.seriesPf, app.io.locale) +
                 " pF capacitor in series and press Measure B.");
    return;
  }
  const Calibration cal = ReadCalibration(app);
  const Result a = Measure(run.a, cal);
  const Result b = Measure(app.sweep, cal);
  app.signedSweep = CheckSign(a, b, run.seriesPf, app.settings.Z_value);
  ResetRun(app);
  Say(app, SignCheckSummary(app.signedSweep) +
               " Held until the limits, points, mode or port change.");
}

void DropSignCheck(App& app) {
  if (app.signRun.step != SignCheckRun::Step::Idle)
    Say(app, "The port changed, so the check was cancelled.");
  ResetRun(app);
  app.signedSweep = {};
}

void OnSmithOpen(App& app) {
  app.smithForm.visible = true;
  UpdateSmith(app);
}

void OnSmithMouse(App& app, float x, float y, bool inside) {
  SmithForm& f = app.smithForm;
  const SignedSweep& s = app.signedSweep;
  if (!inside || !s.Held()) {
    f.lblSmithReadout.caption = s.Held() ? kPointAt : "";
    return;
  }
  const long i =
      NearestSmithPoint(s, SmithGamma(f.picSmith, x, y), /*radius=*/0.08);
  const SignedPoint* p = s.At(i);
  if (!p) {
    f.lblSmithReadout.caption = kPointAt;
    return;
  }
  const Locale& loc = app.io.locale;
  const double g = std::abs(GammaOfZ(p->r, p->x, s.z0));
  const double swr = g < 1 ? (1 + g) / (1 - g) : INFINITY;
  f.lblSmithReadout.caption =
      Mhz(p->freq, loc) + "\nZ = " + Ohms(p->r, loc) +
      (p->x < 0 ? " -j" : " +j") + Ohms(std::fabs(p->x), loc) + " ohm" +
      (p->state == SignState::Unsure ? " (sign unsure)" : "") + "\nSWR " +
      (std::isfinite(swr) ? FormatHash2(swr, loc) : "---");
}

void UpdateSmith(App& app) {
  SmithForm& f = app.smithForm;
  if (!f.visible) return;  // drawn when shown
  const SignedSweep& s = app.signedSweep;
  const Settings& set = app.settings;
  SmithLook look;
  look.background = app.form.picGraph1.backColor;
  look.trace = App::Colour(set.colorS3);
  look.marker1Colour = app.form.linM1.borderColor;
  look.marker2Colour = app.form.linM2.borderColor;
  look.marker1 = app.form.chkMkr1.Checked() ? app.Mkr1Point : -1;
  look.marker2 = app.form.chkMkr2.Checked() ? app.Mkr2Point : -1;
  // Redrawn only when something it shows changed: the view repaints on a
  // new drawing.
  Control probe = f.picSmith;
  DrawSmith(probe, s, look);
  if (probe.drawing != f.picSmith.drawing ||
      probe.backColor != f.picSmith.backColor) {
    DrawSmith(f.picSmith, s, look);
  }
  if (!s.Held()) {
    f.lblSmithHelp.caption = kNoCheck;
    f.lblSmithReadout.caption.clear();
  } else {
    if (f.lblSmithReadout.caption.empty()) f.lblSmithReadout.caption = kPointAt;
    f.lblSmithHelp.caption =
        "Signed sweep at Z0 = " + Ohms(s.z0, app.io.locale) +
        " ohm: " + std::to_string(s.sure) + " points sure, " +
        std::to_string(s.unsure) + " unsure (crosses, dashed), " +
        std::to_string(s.real) + " real. Squares: markers 1 and 2.";
  }
  UpdateMatch(app);
}

}  // namespace kx
