// SPDX-License-Identifier: GPL-3.0-or-later
// The calibration kept in the owner's struct is what was measured: the raw
// readings of the four standards. Everything the results apply (the error
// boxes, the sign check through them) is solved from it again whenever the
// detector's mapping, the kit or the capacitor change, and kept until then.
#include "app/cal_window.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

#include "app/averaging.h"
#include "app/calibration.h"
#include "app/simulator_menu.h"
#include "core/numbers.h"
#include "core/shown_text.h"
#include "core/time_text.h"
#include "core/tr.h"
#include "files/cal_file.h"
#include "files/file_names.h"
#include "measure/average.h"
#include "measure/bridge_cal.h"
#include "measure/bridge_correction.h"
#include "measure/result.h"
#include "model/app.h"

namespace kx {

// The solve and the correction, each kept with what it was made of.
struct BridgeCalCache {
  // Two keys are equal only where `held` is the same object, not just equal readings: Use makes a
  // new one for each calibration taken or recalled, so that one is solved afresh. The shared
  // pointer also keeps the old object alive, so its address cannot come back as another
  // calibration's.
  struct SolveKey {
    std::shared_ptr<const CalTaken> held;
    CalKit kit;
    double seriesPf = 0;
    Calibration raw;
    bool operator==(const SolveKey&) const = default;
  };
  // `a` and `b` stay null and `seriesPf` 0 without a held sign check, so a check that comes or
  // goes changes the key as a new sweep would.
  struct CorrectionKey {
    std::shared_ptr<const BridgeCal> solved;
    double portDelayS = 0;
    std::shared_ptr<const Sweep> a, b;
    double seriesPf = 0;
    Calibration raw;
    bool operator==(const CorrectionKey&) const = default;
  };
  std::optional<SolveKey> solveKey;
  std::shared_ptr<const BridgeCal> solved;
  std::optional<CorrectionKey> correctionKey;
  std::shared_ptr<const BridgeCorrection> correction;
};

namespace {

std::string CalFilter() {
  return Tr("Calibration", "Bridge calibrations") + " (*.cal)|*.cal|";
}
constexpr double kLightMPerS = 299792458.0;
// Indexed by the standard's number, as `taken` and the window's buttons are, so the order must
// match theirs. The texts stay untranslated here; StatusText puts each through Tr when it needs
// it.
const char* const kStandardNames[kCalStandards] = {
    KX_TR_NOOP("Calibration", "open"), KX_TR_NOOP("Calibration", "short"),
    KX_TR_NOOP("Calibration", "load"), KX_TR_NOOP("Calibration", "load + C")};

void Warn(App& app, const std::string& text) {
  app.io.dialogs->Message(text, Tr("Messages", "Warning"),
                          MsgIcon::Exclamation);
}

bool InReflection(const App& app) {
  return app.modeState.mode == Mode::Reflection &&
         app.modeState.GeneratorMode == 0;
}

bool SameFrame(const Sweep& a, const Sweep& b) {
  return a.start == b.start && a.stop == b.stop && a.champ == b.champ;
}

// A box's number; an empty box reads as `empty` (none where that is NaN).
std::optional<double> BoxValue(const Control& box, const Locale& loc,
                               double empty = 0) {
  if (box.caption.find_first_not_of(' ') == std::string::npos)
    return std::isnan(empty) ? std::nullopt : std::optional<double>(empty);
  const auto v = ParseLocale(box.caption, loc);
  // An infinity or NaN is refused too. A NaN never equals itself, so a cache key holding one would
  // never match and each call would solve again.
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

// The kit and the capacitor as the boxes hold them; the first box at fault
// named in `fault` where one holds no value a kit can have.
struct BoxKit {
  CalKit kit;
  double seriesPf = 0;
  std::string fault;  // empty when every box holds a value
};

BoxKit KitOfBoxes(const App& app) {
  const CalForm& f = app.windows.calForm;
  const Locale& loc = app.io.locale;
  BoxKit out;
  // Copies one box into `to`, or names it in `fault` if no earlier box was. A blank C box reads as
  // 0, but a blank or "0" R box is at fault, because `positive` is set for it. A box at fault
  // leaves `to` at its default, so `seriesPf` is then 0.
  auto take = [&](const Control& box, double& to, const std::string& what,
                  bool positive) {
    const auto v = BoxValue(box, loc, positive ? kNaN : 0);
    if (v && (!positive || *v > 0)) {
      to = *v;
    } else if (out.fault.empty()) {
      out.fault = what;
    }
  };
  for (int k = 0; k < CalForm::kTerms; ++k) {
    take(f.txtKitC[k], out.kit.openC[k],
         Tr("Calibration", "a box of the open's C"), false);
    take(f.txtKitL[k], out.kit.shortL[k],
         Tr("Calibration", "a box of the short's L"), false);
  }
  take(f.txtKitDelay, out.kit.delayPs, Tr("Calibration", "the delay box"),
       false);
  take(f.txtKitR, out.kit.loadR,
       Tr("Calibration", "the load's R box (above 0 \u03a9)"), true);
  take(f.txtCalC, out.seriesPf,
       Tr("Calibration", "the capacitor's box (above 0 pF)"), true);
  return out;
}

// The boxes show a kit and a capacitor.
void ShowKit(App& app, const CalKit& kit, double seriesPf) {
  CalForm& f = app.windows.calForm;
  const Locale& loc = app.io.locale;
  // Written in the locale KitOfBoxes reads with. The solve takes its kit from these boxes, so it
  // sees the values as formatted here.
  auto put = [&](Control& box, double v) {
    SetText(box, FormatUpTo(v, 6, loc));
  };
  for (int k = 0; k < CalForm::kTerms; ++k) {
    put(f.txtKitC[k], kit.openC[k]);
    put(f.txtKitL[k], kit.shortL[k]);
  }
  put(f.txtKitDelay, kit.delayPs);
  put(f.txtKitR, kit.loadR);
  put(f.txtCalC, seriesPf);
}

// The detector's mapping alone: no bridge, and no loop calibration, which
// the bridge's readings leave out.
Calibration RawOf(const Calibration& cal) {
  // Works on a copy. A calibration with its bridge set and the same one without give equal raw
  // ones, so the cache keys match whichever the caller holds.
  Calibration raw = cal;
  raw.bridge = nullptr;
  raw.loopCal.clear();
  return raw;
}

// The port extension's one-way delay from its box and the velocity
// factor's; none where either holds no usable value.
std::optional<double> PortDelayS(const App& app) {
  const Locale& loc = app.io.locale;
  const auto metres = BoxValue(app.windows.calForm.txtPortExt, loc);
  if (!metres) return std::nullopt;
  // No extension needs no velocity factor, so a bad factor box does not matter here.
  if (*metres == 0) return 0.0;
  const double vf = ParseDot(app.form.txt_VF.caption, loc);
  if (!(vf > 0 && vf <= 1)) return std::nullopt;
  // 1 m at a factor of 0.66 gives about 5.05 ns; a negative length gives a negative delay.
  return *metres / (vf * kLightMPerS);
}

std::string MhzText(double hz, const Locale& loc) {
  return FormatUpTo(hz / 1e6, 6, loc);
}

std::string FrameText(float start, float stop, int32_t champ,
                      const Locale& loc) {
  return Fill(Tr("Calibration", "%1 to %2 MHz, %3 points"),
              {MhzText(start, loc), MhzText(stop, loc), std::to_string(champ)});
}

// Keeps the calibration in use where the next run finds it.
void Keep(App& app) {
  const std::string& path = app.bridgeCal.keptPath;
  if (path.empty() || !app.bridgeCal.held) return;
  std::string reason;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(),
                                      ec);
  // A directory that could not be made gives the reason, and the write is then not tried. Either
  // failure only warns: `held` stays in use.
  if (ec) reason = ec.message();
  if (ec || !WriteCalFile(path, *app.bridgeCal.held, reason))
    Warn(app, Tr("Calibration", "The calibration could not be kept in") + "\n" +
                  ShownText(path) + "\n\n" + reason + "\n\n" +
                  Tr("Calibration", "It is in use until Korvex ends."));
}

// A calibration to use from now on, as taken or recalled: the switch on,
// and with `showKit` its kit into the boxes.
void Use(App& app, CalTaken taken, const std::string& from, bool showKit) {
  BridgeCalState& b = app.bridgeCal;
  // Must come before the move below, after which `taken` is no longer to be read.
  if (showKit) ShowKit(app, taken.kit, taken.seriesPf);
  b.held = std::make_shared<const CalTaken>(std::move(taken));
  b.recalledFrom = from;
  CalForm& f = app.windows.calForm;
  f.chkCalOn.enabled = true;
  SetCheck(f.chkCalOn, 1);
}

}  // namespace

void WireCalWindow(App& a) {
  // An existing cache is kept. It hangs on a pointer, so SolvedBridgeCal and BridgeCorrectionOf
  // can fill it through a const App.
  if (!a.bridgeCal.cache)
    a.bridgeCal.cache = std::make_shared<BridgeCalCache>();
  if (MenuEntry* e = a.form.FindMenuEntry("mnuCalibrate"))
    e->click = [&a] { OnCalOpen(a); };
  CalForm& f = a.windows.calForm;
  // The handlers hold `a` by reference, so the App must outlive them at the same address; `k` is
  // copied, one value for each button.
  for (int k = 0; k < kCalStandards; ++k)
    f.cmdStandard[k].click = [&a, k] { OnCalStandard(a, k); };
  f.cmdCalSave.click = [&a] { OnCalSave(a); };
  f.cmdCalRecall.click = [&a] { OnCalRecall(a); };
  f.cmdCalClose.click = [&a] { a.windows.calForm.visible = false; };
}

void OnCalOpen(App& app) {
  app.windows.calForm.visible = true;
  CalWindowState(app, ReadCalibration(app));
}

// Only arms the standard; ServeBridgeCal takes the sweep once a fitting one arrives. A press while
// another standard waits replaces that one, since `waiting` holds a single number. The early
// returns leave what was waiting as it was.
void OnCalStandard(App& app, int standard) {
  if (standard < 0 || standard >= kCalStandards) return;
  BridgeCalState& b = app.bridgeCal;
  Control& state = app.windows.calForm.lblStandard[standard];
  if (!InReflection(app)) {
    state.caption = Tr("Calibration", "Taken in Reflection mode only.");
    return;
  }
  const BoxKit box = KitOfBoxes(app);
  if (standard == kCalLoadC) {
    if (!(box.seriesPf > 0)) {
      state.caption = Tr("Calibration", "Enter the capacitor in pF (above 0).");
      return;
    }
    // The virtual analyser's "Series capacitor" inserts this value.
    if (app.io.simulator) SetSeriesCapacitorPf(app, box.seriesPf);
  }
  b.waiting = standard;
  // The sweep on show now may have been measured before the standard was connected, so
  // ServeBridgeCal passes over it. Holding it also keeps its address from being reused by a later
  // sweep, which would then look like the same one.
  b.before = app.sweep;
  // The standard's sweep is a mean of its own sweeps only: it has just been
  // connected by hand.
  RestartAverage(app);
}

// Each return before the sweep is stored leaves `waiting` set, so the standard goes on waiting for
// a later sweep. Once four are stored they are measured, made the calibration in use and written
// out by Keep.
void ServeBridgeCal(App& app, const Calibration& cal) {
  BridgeCalState& b = app.bridgeCal;
  if (b.waiting < 0 || !app.sweep || app.sweep == b.before) return;
  // With averaging on, the standard waits until the mean is whole.
  if (!AverageFull(app.average)) return;
  const Sweep& s = *app.sweep;
  // Only a sweep measured now, in Reflection mode, over the limits in force.
  if (s.mode != Mode::Reflection || s.path != 0 ||
      s.source == SweepSource::File || !s.Any() ||
      s.start != app.limits.SweepStart || s.stop != app.limits.SweepStop ||
      s.champ != app.settings.Champ)
    return;
  const int k = b.waiting;
  // Standards of another frame belong to no calibration with this one.
  for (auto& t : b.taken)
    if (t && !SameFrame(*t, s)) t = nullptr;
  b.taken[k] = app.sweep;
  b.takenAt[k] = app.session.WallSeconds();
  b.waiting = -1;
  b.before = nullptr;
  // `taken` is not emptied once a set is whole: taking one standard again later makes a new
  // calibration at once from it and the three from before, as long as the frame is the same.
  for (const auto& t : b.taken)
    if (!t) return;
  // All four: the calibration in use from now on.
  const Calibration raw = RawOf(cal);
  // Measured under the raw mapping, so a calibration already switched on does not shape the new
  // one.
  std::array<Result, kCalStandards> results;
  for (int j = 0; j < kCalStandards; ++j) results[j] = Measure(b.taken[j], raw);
  const BoxKit box = KitOfBoxes(app);
  // With a box at fault the default kit goes in, and 100 pF where the capacitor's box gave nothing
  // above 0. These do not reach the solve: SolvedBridgeCal reads the boxes itself and gives null
  // until each holds a value.
  CalTaken taken = CalTakenOf(results, box.fault.empty() ? box.kit : CalKit{},
                              box.seriesPf > 0 ? box.seriesPf : 100,
                              app.session.WallSeconds());
  // The boxes stay as typed where one is at fault: the status says which.
  Use(app, std::move(taken), "", box.fault.empty());
  Keep(app);
}

std::shared_ptr<const BridgeCal> SolvedBridgeCal(const App& app,
                                                 const Calibration& cal) {
  const BridgeCalState& b = app.bridgeCal;
  if (!b.held) return nullptr;
  const BoxKit box = KitOfBoxes(app);
  // Leaves the cache alone, so a box put back to its former value finds its solve still there.
  if (!box.fault.empty()) return nullptr;
  BridgeCalCache::SolveKey key{b.held, box.kit, box.seriesPf, RawOf(cal)};
  BridgeCalCache* cache = b.cache.get();
  if (cache && cache->solveKey && *cache->solveKey == key) return cache->solved;
  auto solved = std::make_shared<const BridgeCal>(
      SolveBridgeCal(StandardSweepsOf(*b.held, key.raw), key.kit,
                     app.settings.Z_value, key.seriesPf));
  if (cache) {
    cache->solveKey = std::move(key);
    cache->solved = solved;
  }
  return solved;
}

// The mode and the sweep's frame are not compared here; the calibration's frame travels in the
// result as start, stop and champ. The solve has its own cache entry, so moving the port extension
// or turning the switch off and on costs no new solve.
std::shared_ptr<const BridgeCorrection> BridgeCorrectionOf(
    const App& app, const Calibration& cal) {
  const BridgeCalState& b = app.bridgeCal;
  if (!b.held || !app.windows.calForm.chkCalOn.Checked()) return nullptr;
  const std::shared_ptr<const BridgeCal> solved = SolvedBridgeCal(app, cal);
  const std::optional<double> delay = PortDelayS(app);
  if (!solved || !delay) return nullptr;
  const SignedSweep& s = app.signCheck.signedSweep;
  BridgeCalCache::CorrectionKey key{solved,  *delay, nullptr,
                                    nullptr, 0,      RawOf(cal)};
  if (s.Held() && s.a && s.b) {
    key.a = s.a;
    key.b = s.b;
    key.seriesPf = s.seriesPf;
  }
  BridgeCalCache* cache = b.cache.get();
  if (cache && cache->correctionKey && *cache->correctionKey == key)
    return cache->correction;
  // Built non-const because the check is worked out through the correction itself: the solve, the
  // frame and the delay are filled in before CheckThrough gets `*c`. Nothing here changes it once
  // it is stored.
  auto c = std::make_shared<BridgeCorrection>();
  c->cal = solved;
  c->start = b.held->start;
  c->stop = b.held->stop;
  c->champ = b.held->champ;
  c->portDelayS = key.portDelayS;
  if (key.a)
    c->check = CheckThrough(*c, Measure(key.a, key.raw),
                            Measure(key.b, key.raw), key.seriesPf);
  if (cache) {
    cache->correctionKey = std::move(key);
    cache->correction = c;
  }
  return c;
}

namespace {

std::string StandardState(const App& app, int k) {
  const BridgeCalState& b = app.bridgeCal;
  // Waiting comes first, so a standard being taken again shows that and not the time of its
  // earlier take.
  if (b.waiting == k)
    return app.form.chkHold.Checked()
               ? Tr("Calibration", "Waiting for a sweep: release Hold.")
               : Tr("Calibration", "Measuring\u2026");
  if (b.taken[k]) return "Taken " + LocalTimeText(b.takenAt[k], "%H:%M:%S");
  // `taken` holds this run's sweeps only, so a standard can be absent there and yet be part of
  // `held`, recalled or kept from the last run. `recalledFrom` is empty for the kept one.
  if (b.held && !b.recalledFrom.empty())
    return Tr("Calibration", "In the recalled calibration");
  if (b.held) return Tr("Calibration", "In the calibration in use");
  return Tr("Calibration", "Missing");
}

// What is missing of a set of standards, or what the calibration in use
// covers and whether it applies to the sweeps now.
std::string StatusText(const App& app, const Calibration& cal) {
  const BridgeCalState& b = app.bridgeCal;
  const Locale& loc = app.io.locale;
  std::string taken, missing;
  for (int k = 0; k < kCalStandards; ++k) {
    // With open and load taken, the lists read "open, load" and "short, load + C" before
    // translation.
    std::string& list = b.taken[k] ? taken : missing;
    list += (list.empty() ? "" : ", ") + Tr("Calibration", kStandardNames[k]);
  }
  if (!b.held) {
    std::string t = Fill(Tr("Calibration", "Missing: %1."), {missing});
    if (!taken.empty())
      t = Fill(Tr("Calibration", "Taken: %1."), {taken}) + " " + t;
    return t + " " +
           Tr("Calibration",
              "In Reflection mode connect each standard and press its button; "
              "each takes the next whole sweep.");
  }
  const CalTaken& h = *b.held;
  std::string t = Fill(Tr("Calibration", "Calibration of %1, taken %2"),
                       {FrameText(h.start, h.stop, h.champ, loc),
                        LocalTimeText(h.takenAt, "%Y-%m-%d %H:%M")});
  if (!b.recalledFrom.empty())
    t += Fill(Tr("Calibration", ", recalled from %1"),
              {ShownText(b.recalledFrom, 80)});
  t += ".";
  const BoxKit box = KitOfBoxes(app);
  const std::shared_ptr<const BridgeCal> solved =
      SolvedBridgeCal(app, RawOf(cal));
  if (solved) {
    t += " " + Fill(Tr("Calibration",
                       "Signs of the standards: %1 clear, %2 from the "
                       "neighbours, %3 unclear (no value)."),
                    {std::to_string(solved->clear),
                     std::to_string(solved->byContinuity),
                     std::to_string(solved->unclear)});
    // More than a tenth of the points, in whole numbers: of 201 points, 20 give 200 and no
    // warning, 21 give 210 and the warning.
    if (solved->poorFit * 10 > static_cast<int>(solved->points.size()))
      t += " " + Fill(Tr("Calibration",
                         "Load + C fits poorly at %1 points: check the "
                         "capacitor and the kit."),
                      {std::to_string(solved->poorFit)});
  }
  t += "\n";
  // One reason at a time, the first that holds: switch, kit boxes, port extension, mode, then
  // frame. A later reason shows only once the earlier ones are gone, and "On" also needs a
  // correction to have been made.
  if (!app.windows.calForm.chkCalOn.Checked()) {
    t += Tr("Calibration",
            "Off: check the box to correct the reflection modes.");
  } else if (!box.fault.empty()) {
    t += Fill(Tr("Calibration", "Off: %1 holds no value."), {box.fault});
  } else if (!PortDelayS(app)) {
    t += Tr("Calibration",
            "Off: the port extension or the velocity factor holds no value.");
  } else if (app.modeState.GeneratorMode != 0 ||
             app.modeState.TransmissionPath != 0) {
    t += Tr("Calibration",
            "Off in this mode: it corrects the reflection modes.");
  } else if (app.limits.SweepStart != h.start ||
             app.limits.SweepStop != h.stop || app.settings.Champ != h.champ) {
    t += Fill(
        Tr("Calibration", "Off: the sweep is %1; the calibration covers %2."),
        {FrameText(app.limits.SweepStart, app.limits.SweepStop,
                   app.settings.Champ, loc),
         FrameText(h.start, h.stop, h.champ, loc)});
  } else if (!BridgeCorrectionOf(app, RawOf(cal))) {
    t += Tr("Calibration", "Off.");
  } else {
    t += Tr("Calibration",
            "On: the reflection modes show corrected values (cal). A point "
            "whose sign is not known shows ---: \u201cSign check\u2026\u201d "
            "gives the sign wherever it can tell it.");
  }
  // Only while a new set is under way: a whole set has nothing missing. The calibration in use
  // stays until the fourth standard is taken.
  if (!taken.empty() && !missing.empty())
    t += "\n" + Fill(Tr("Calibration", "Taken anew: %1 (%2 to go)."),
                     {taken, missing});
  return t;
}

}  // namespace

void CalWindowState(App& app, const Calibration& cal) {
  CalForm& f = app.windows.calForm;
  const BridgeCalState& b = app.bridgeCal;
  for (int k = 0; k < kCalStandards; ++k)
    f.lblStandard[k].caption = StandardState(app, k);
  f.chkCalOn.enabled = b.held != nullptr;
  f.lblPortExtUnit.caption = Fill(Tr("Calibration", "m at velocity factor %1"),
                                  {app.form.txt_VF.caption});
  f.lblCalStatus.caption = StatusText(app, cal);
  // The kit and the port extension as typed, for the next run.
  if (f.remember)
    for (Control* box : f.KeptBoxes()) {
      // What was last passed on, by box name, so `remember` is called for changed boxes only,
      // however often the state is refreshed. A name not yet known starts as empty text, so a
      // blank box is not passed on at first.
      std::string& told = f.told[box->name];
      if (told == box->caption) continue;
      told = box->caption;
      f.remember(box->name, box->caption);
    }
}

void OnCalSave(App& app) {
  const BridgeCalState& b = app.bridgeCal;
  if (!b.held) {
    Warn(app,
         Tr("Calibration",
            "There is no calibration to save: take the four standards first."));
    return;
  }
  const std::optional<std::string> chosen =
      app.io.dialogs->SaveFile(CalFilter(), "");
  if (!chosen || chosen->empty()) return;
  const std::string path =
      WithDefaultExtension(*chosen, FilterExtension(CalFilter()));
  // The readings of `held` go out with the kit now in the boxes, which may have been edited since
  // the standards were taken. `held` itself is not changed; with a box at fault the file gets the
  // kit recorded in it.
  CalTaken out = *b.held;
  const BoxKit box = KitOfBoxes(app);
  if (box.fault.empty()) {
    out.kit = box.kit;
    out.seriesPf = box.seriesPf;
  }
  std::string reason;
  if (!WriteCalFile(path, out, reason))
    Warn(app, Tr("Calibration", "The calibration could not be saved to") +
                  "\n" + ShownText(path) + "\n\n" + reason);
}

void OnCalRecall(App& app) {
  const std::optional<std::string> chosen =
      app.io.dialogs->OpenFile(CalFilter(), "");
  if (!chosen || chosen->empty()) return;
  // Read apart from `held`, so a file that cannot be read leaves the calibration in use and the
  // boxes alone.
  CalTaken read;
  std::string reason;
  if (!ReadCalFile(*chosen, read, reason)) {
    Warn(app, Tr("Calibration", "The calibration could not be read from") +
                  "\n" + ShownText(*chosen) + "\n\n" + reason +
                  (app.bridgeCal.held
                       ? "\n\n" + Tr("Calibration",
                                     "The calibration in use is kept.")
                       : ""));
    return;
  }
  Use(app, std::move(read), *chosen, true);
  // Keep writes `held`, so it comes after Use; the recalled calibration is then the one the next
  // run finds.
  Keep(app);
}

void OpenKeptCal(App& app, const std::string& path) {
  // Set before the returns below, so Keep can write there later even if no file exists yet or it
  // could not be read.
  app.bridgeCal.keptPath = path;
  if (path.empty()) return;
  std::error_code ec;
  // An error while looking counts as no file and gives no warning.
  if (!std::filesystem::exists(path, ec)) return;
  CalTaken read;
  std::string reason;
  if (!ReadCalFile(path, read, reason)) {
    Warn(app,
         Tr("Calibration",
            "The calibration kept from the last run could not be read from") +
             "\n" + ShownText(path) + "\n\n" + reason + "\n\n" +
             Tr("Calibration", "Korvex starts without one."));
    return;
  }
  // The boxes keep what the last run left in them; the switch is on, as
  // after a recall.
  Use(app, std::move(read), "", false);
}

}  // namespace kx
