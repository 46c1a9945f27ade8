// SPDX-License-Identifier: GPL-3.0-or-later
// The antenna and filter answers. Against scikit-rf: its own figures for a
// series-RLC antenna behind a line and a two-pole band-pass, and the same
// networks handed to the readers as a sweep through the detector mapping.
// Then the frames through the real tick on the virtual analyser: its antenna
// and its crystal as a narrow band-pass, against the model's own figures.
#include "readouts/answers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/calibration.h"
#include "app/chart_choices.h"
#include "app/form_load.h"
#include "app/handlers.h"
#include "app/mode_select.h"
#include "app/tick.h"
#include "chart/chart.h"
#include "core/numbers.h"
#include "fakes.h"
#include "measure/antenna.h"
#include "measure/filter.h"
#include "measure/group_delay.h"
#include "measure/resonance.h"
#include "measure/result.h"
#include "model/app.h"
#include "serial_sim.h"
#include "sim/rf_model.h"
#include "sim/sim_switch.h"
#include "sim/virtual_serial.h"
#include "temp_files.h"

namespace kx {
namespace {

// What scikit-rf found, and the network on the sweep's grid.
struct Truth {
  std::map<std::string, double> figure;
  std::vector<double> freq, db, deg;
};

// `s1p`: where the network goes as a Touchstone file, for the "hump".
Truth FromScikitRf(const char* what, const std::string& s1p = "") {
  test::TempDir dir;
  const std::string out = (dir.path() / "truth.txt").string();
  const std::string command = std::string(KORVEX_PYTHON) + " " +
                              KORVEX_ANSWERS_TRUTH + " " + what + " " + out +
                              (s1p.empty() ? "" : " " + s1p) + " 2>&1";
  FILE* p = popen(command.c_str(), "r");
  std::string output;
  if (p != nullptr) {
    for (int c; (c = std::fgetc(p)) != EOF;) output += static_cast<char>(c);
    EXPECT_EQ(pclose(p), 0) << command << "\n" << output;
  }
  Truth t;
  std::ifstream in(out);
  std::string line;
  while (std::getline(in, line) && line != "points") {
    std::istringstream l(line);
    std::string name;
    double v = 0;
    l >> name >> v;
    t.figure[name] = v;
  }
  for (double f, d, a; in >> f >> d >> a;) {
    t.freq.push_back(f);
    t.db.push_back(d);
    t.deg.push_back(a);
  }
  EXPECT_GT(t.freq.size(), 100u) << output;
  return t;
}

// A detector of one count per dB and per degree, whose floor (count 0) lies
// `floorDb` below 0 dB once the offset is taken off.
Calibration TestCalibration(double floorDb) {
  Calibration c;
  c.Adc_magres = 1;
  c.RL_a = 1;
  c.Adc_phres = 1;
  c.PH_a = 1;
  c.R2d = 57.2957795f;
  c.Z_value = 50;
  c.MagSign = 1;
  c.offsetDb = -floorDb - 30;
  return c;
}

// The sweep whose readings give the truth's levels and phases under `cal`
// (less `lossDb` of a fixture the loop calibration takes off), clipped to
// the converter's counts; every `gap`-th point not measured.
std::shared_ptr<const Sweep> SweepOf(const Truth& t, const Calibration& cal,
                                     bool descending = false, int gap = 0,
                                     double lossDb = 0) {
  auto s = std::make_shared<Sweep>();
  const size_t n = t.freq.size();
  s->Reset(static_cast<int32_t>(n) - 1);
  s->start = static_cast<float>(descending ? t.freq.back() : t.freq.front());
  s->stop = static_cast<float>(descending ? t.freq.front() : t.freq.back());
  for (size_t i = 0; i < n; ++i) {
    const size_t k = descending ? n - 1 - i : i;
    s->freq[i] = t.freq[k];
    s->measured[i] = gap > 0 && i % gap == 3 ? kNotRead : kRead;
    const double level = t.db[k] - lossDb;
    s->mag[i] = static_cast<float>(
        std::clamp(level + 30 + cal.offsetDb, 0.0, double{kAdcTop}));
    s->ph[i] = static_cast<float>(t.deg[k]);
  }
  return s;
}

TEST(Answers, AntennaAgreesWithScikitRf) {
  const Truth t = FromScikitRf("antenna");
  ASSERT_FALSE(t.freq.empty());
  const Calibration cal = TestCalibration(-100);
  struct Case {
    const char* what;
    bool descending;
    int gap;
  } cases[] = {{"rising", false, 0},
               {"falling: a start above the stop", true, 0},
               {"every seventh point not measured", false, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = Measure(SweepOf(t, cal, c.descending, c.gap), cal);
    const AntennaAnswers a = AnalyseAntenna(r);
    ASSERT_TRUE(a.any);
    // The best point is one that was measured.
    bool onMeasured = false;
    for (const ResultPoint& p : r.points)
      onMeasured = onMeasured || (p.valid && p.freq == a.bestFreq);
    EXPECT_TRUE(onMeasured);
    // 10 kHz between points; the edges are interpolated.
    const double tol = c.gap ? 1500 : 500;
    EXPECT_NEAR(a.swr2.lo.value, t.figure.at("swr2lo"), tol);
    EXPECT_NEAR(a.swr2.hi.value, t.figure.at("swr2hi"), tol);
    EXPECT_NEAR(a.swr2.width.value,
                t.figure.at("swr2hi") - t.figure.at("swr2lo"), 2 * tol);
    EXPECT_NEAR(a.swr15.lo.value, t.figure.at("swr15lo"), tol);
    EXPECT_NEAR(a.swr15.hi.value, t.figure.at("swr15hi"), tol);
    EXPECT_NEAR(a.swr15.width.value,
                t.figure.at("swr15hi") - t.figure.at("swr15lo"), 2 * tol);
    EXPECT_NEAR(a.resFreq.value, t.figure.at("resf"), tol);
    EXPECT_NEAR(a.resRs.value, t.figure.at("resr"), 0.2);
    // The resonance is not the best point: the line moves one from the
    // other.
    EXPECT_GT(std::fabs(a.resFreq.value - a.bestFreq), 20e3);
  }
}

TEST(Answers, FilterAgreesWithScikitRf) {
  const Truth t = FromScikitRf("filter");
  ASSERT_FALSE(t.freq.empty());
  const double bw6 = t.figure.at("bw6");
  struct Case {
    const char* what;
    double floorDb, lossDb;
    bool shape;  // the -40 dB edges lie clear of the floor
  } cases[] = {
      {"deep floor", -120, 0, true},
      {"through calibration of a 2.5 dB fixture", -120, 2.5, true},
      {"floor 40 dB down: no shape factor", -40, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calibration cal = TestCalibration(c.floorDb);
    if (c.lossDb != 0) cal.loopCal.assign(t.freq.size(), -c.lossDb);
    const Result r = Measure(SweepOf(t, cal, false, 0, c.lossDb), cal);
    const FilterAnswers a = AnalyseFilter(r, cal);
    EXPECT_EQ(a.throughHeld, c.lossDb != 0);
    EXPECT_NEAR(a.il.value, t.figure.at("il"), 0.01);
    // 50 kHz between points over a 1 MHz pass band.
    EXPECT_NEAR(a.f0.value, t.figure.at("f0"), 2e3);
    EXPECT_NEAR(a.bw3.width.value, t.figure.at("bw3"), 3e3);
    EXPECT_NEAR(a.bw6.width.value, bw6, 3e3);
    if (c.shape) {
      EXPECT_NEAR(a.shape.value, t.figure.at("sf"), 0.01 * t.figure.at("sf"));
    } else {
      EXPECT_FALSE(a.shape.Found());
      EXPECT_NE(a.shape.why.find("floor"), std::string::npos) << a.shape.why;
    }
  }
  // A peak 5 dB above the floor: the loss still reads, but the -3 and -6 dB
  // edges would be where the trace meets the floor.
  const Calibration cal = TestCalibration(-t.figure.at("il") - 5);
  const FilterAnswers a = AnalyseFilter(Measure(SweepOf(t, cal), cal), cal);
  EXPECT_NEAR(a.il.value, t.figure.at("il"), 0.01);
  for (const Answer* e : {&a.bw3.width, &a.bw3.lo, &a.bw6.width, &a.f0}) {
    SCOPED_TRACE(e == &a.f0 ? "f0" : e == &a.bw3.lo ? "lo" : "width");
    EXPECT_FALSE(e->Found()) << e->value;
    EXPECT_NE(e->why.find("floor"), std::string::npos) << e->why;
  }
}

TEST(Answers, BestPointNeverStandsOnAnUnmeasuredPoint) {
  // Point 0 not read (as on the serial link) and every reading beyond the
  // search's start value: the best point is still one that was read.
  struct Case {
    int16_t vnaType;
    float first, best;  // the readings elsewhere and the best one
  } cases[] = {{0, 1020, 1005}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vnaType);
    test::Rig rig;
    App& app = *rig;
    app.settings.VNA_type = c.vnaType;
    auto s = std::make_shared<Sweep>();
    s->Reset(10);
    for (size_t i = 1; i < s->Size(); ++i) {
      s->measured[i] = kRead;
      s->freq[i] = 1e6 * static_cast<double>(i);
      s->mag[i] = i == 6 ? c.best : c.first;
    }
    const int16_t type = app.settings.VNA_type;
    const BestPoint best = BestSearch(Measure(s, ReadCalibration(app)), type,
                                      BestSearchStart(type, 0));
    EXPECT_EQ(best.index, c.vnaType == 0 ? 6 : 1);
  }
}

// The virtual analyser on the serial path, shipped noise, after the Load
// event; the Virtual analyser menu works on it.
struct SimRig : test::LoadedRig {
  using Parts = test::SerialSim;
  std::unique_ptr<Parts> parts;
  explicit SimRig(std::unique_ptr<Parts> p = std::make_unique<Parts>())
      : LoadedRig(p->Io(), p->s), parts(std::move(p)) {
    test::TickThrough(*app);
    if (app->form.chkHold.Checked()) UserToggle(app->form.chkHold);
  }
  MainForm& Form() { return app->form; }
  void Menu(const std::string& entry) {
    for (MenuEntry& e : Form().FindMenu("mnuSimulator")->entries)
      if (e.name == entry) e.click();
  }
  // Transmission with Hold off and the through read from `file` through
  // the menu; what its box said, now forgotten.
  std::string TransmissionThrough(const std::string& file) {
    SelectMode(*app, "Transmission");
    if (Form().chkHold.Checked()) UserToggle(Form().chkHold);
    parts->dialogs.fileAnswers.push_back(file);
    Menu("mnuSimThroughFile");
    const auto& said = parts->dialogs.messages;
    const std::string text = said.size() == 1 ? said[0].text : "";
    parts->dialogs.messages.clear();
    return text;
  }
  void Sweep(const char* start, const char* stop, int ticks = 2) {
    Form().txtStart.caption = start;
    Form().txtStop.caption = stop;
    for (int k = 0; k < ticks; ++k) test::TickThrough(*app);
  }
};

double Hz(const Control& box) {
  const auto v = ParseLocale(box.caption, Locale{});
  return v ? *v : kNaN;
}

// Where f(x) crosses `level` between a and b, one side of it below.
template <class F>
double Bisect(F f, double a, double b, double level) {
  const bool aBelow = f(a) < level;
  for (int k = 0; k < 100; ++k) {
    const double m = (a + b) / 2;
    if ((f(m) < level) == aBelow)
      a = m;
    else
      b = m;
  }
  return (a + b) / 2;
}

TEST(Answers, AntennaFrameOnTheVirtualAnalyser) {
  SimRig rig;
  App& app = *rig.app;
  MainForm& f = rig.Form();
  ASSERT_FALSE(f.chkHold.Checked());
  // Not while the best point is not sought.
  rig.Sweep("12", "17");
  EXPECT_FALSE(f.fraAntenna.visible);
  UserToggle(f.chkMinSWR);
  rig.Sweep("12", "17");
  ASSERT_TRUE(f.fraAntenna.visible);
  EXPECT_FALSE(f.fraFilter.visible);

  const sim::RfModel model(rig.parts->config);
  const double best = model.SwrMinimumFrequency(12e6, 17e6);
  auto swr = [&](double x) { return model.Swr(x); };
  struct Edge {
    Control& box;
    double want;
  } edges[] = {
      {f.txtSwr2Lo, Bisect(swr, 12e6, best, 2)},
      {f.txtSwr2Hi, Bisect(swr, best, 17e6, 2)},
      {f.txtSwr15Lo, Bisect(swr, 12e6, best, 1.5)},
      {f.txtSwr15Hi, Bisect(swr, best, 17e6, 1.5)},
  };
  // 10 kHz between points, readings of 0.06 dB a count and noise.
  for (const Edge& e : edges)
    EXPECT_NEAR(Hz(e.box), e.want, 5e3) << e.box.name << " " << e.box.caption;
  EXPECT_NEAR(Hz(f.txtSwr2Bw), edges[1].want - edges[0].want, 8e3);
  EXPECT_NEAR(Hz(f.txtSwr15Bw), edges[3].want - edges[2].want, 8e3);
  // The resonance: the zero of the reactance at the bridge next to the best
  // point, and the resistance there.
  const double res = Bisect([&](double x) { return model.Impedance(x).imag(); },
                            best - 400e3, best + 400e3, 0);
  EXPECT_NEAR(Hz(f.txtResF), res, 5e3) << f.txtResF.caption;
  EXPECT_NE(f.txtResF.tooltip.find("not the same point as the best SWR"),
            std::string::npos);
  const double rs = model.Impedance(res).real();
  EXPECT_NEAR(ParseLocale(f.txtResR.caption.substr(0, 4), Locale{}).value_or(0),
              rs, 1.5)
      << f.txtResR.caption;

  // A span that holds the 1.5 edges but not the 2.0 ones.
  rig.Sweep("13.9", "14.5");
  EXPECT_TRUE(std::isfinite(Hz(f.txtSwr15Lo))) << f.txtSwr15Lo.tooltip;
  EXPECT_TRUE(std::isfinite(Hz(f.txtSwr15Hi))) << f.txtSwr15Hi.tooltip;
  for (Control* c : {&f.txtSwr2Lo, &f.txtSwr2Hi, &f.txtSwr2Bw})
    EXPECT_EQ(c->caption, "---") << c->name;
  EXPECT_NE(f.txtSwr2Lo.tooltip.find("lies below the sweep"), std::string::npos)
      << f.txtSwr2Lo.tooltip;
  EXPECT_NE(f.txtSwr2Hi.tooltip.find("lies above the sweep"), std::string::npos)
      << f.txtSwr2Hi.tooltip;
  // A 50 ohm load: never above 1.5, so no edge at all.
  rig.Menu("mnuSimLoad50ohm");
  rig.Sweep("13.9", "14.5");
  EXPECT_EQ(f.txtSwr15Lo.caption, "---");
  // An open: the SWR never falls below 2.0.
  rig.Menu("mnuSimLoadOpen");
  rig.Sweep("13.9", "14.5");
  EXPECT_EQ(f.txtSwr2Bw.caption, "---");
  EXPECT_NE(f.txtSwr2Bw.tooltip.find("nowhere falls below 2.0"),
            std::string::npos)
      << f.txtSwr2Bw.tooltip;

  UserToggle(f.chkMinSWR);
  test::TickThrough(app);
  EXPECT_FALSE(f.fraAntenna.visible);
}

// Saving sets Hold and unchecks "Minimum". The best point and the antenna
// answers belong to the sweep on show, not to the box: they stay while the
// saved sweep is held, and the box is checked again when Hold is released.
// (The ANTENNA frame and the best-point row used to vanish with the box and
// stay gone.)
TEST(Answers, ASavedSweepKeepsItsAntennaAnswers) {
  SimRig rig;
  App& app = *rig.app;
  MainForm& f = rig.Form();
  UserToggle(f.chkMinSWR);
  rig.Sweep("12", "17");
  ASSERT_TRUE(f.fraAntenna.visible);
  auto shown = [&f] {
    std::string out;
    for (const Control* c : {&f.fraAntenna, &f.fraMinSWR, &f.linM3})
      out += c->name + (c->visible ? " shown " : " hidden ");
    return out;
  };
  const std::string answers = f.txtSwr2Lo.caption + " " + f.txtResF.caption;
  ASSERT_EQ(shown(), "fraAntenna shown fraMinSWR shown linM3 shown ");

  test::TempDir dir;
  rig.parts->dialogs.fileAnswers.push_back(
      (dir.path() / "antenna.vec").string());
  f.FindMenuEntry("mnuSaveVec")->click();
  ASSERT_TRUE(rig.parts->dialogs.messages.empty());
  for (int k = 0; k < 3; ++k) test::TickThrough(app);
  EXPECT_FALSE(f.chkMinSWR.Checked());
  EXPECT_FALSE(f.fraMinMkr.visible);
  EXPECT_EQ(f.txtFileName.caption, (dir.path() / "antenna.vec").string());
  EXPECT_EQ(shown(), "fraAntenna shown fraMinSWR shown linM3 shown ");
  EXPECT_EQ(f.txtSwr2Lo.caption + " " + f.txtResF.caption, answers);
  EXPECT_NE(f.txtMkr3SWR.caption, "---");

  UserToggle(f.chkHold);
  for (int k = 0; k < 2; ++k) test::TickThrough(app);
  EXPECT_TRUE(f.chkMinSWR.Checked());
  EXPECT_TRUE(f.fraMinMkr.visible);
  EXPECT_EQ(shown(), "fraAntenna shown fraMinSWR shown linM3 shown ");
  EXPECT_NE(f.txtSwr2Lo.caption, "---") << f.txtSwr2Lo.tooltip;
}

TEST(Answers, AntennaFileFromTheMenuAgreesWithScikitRf) {
  // As a user does it: the antenna's .s1p through "Load from file…", a
  // sweep round it, "Minimum". Its best point stands on a hump of |Xs|
  // whose top the noise makes uneven: the resonance is still the zero of
  // Xs next to it, sweep after sweep, not a dip of the noise on the hump.
  test::TempDir dir;
  const std::string file = (dir.path() / "hump.s1p").string();
  const Truth t = FromScikitRf("hump", file);
  SimRig rig;
  MainForm& f = rig.Form();
  rig.parts->dialogs.fileAnswers.push_back(file);
  rig.Menu("mnuSimLoadFile");
  ASSERT_EQ(rig.parts->dialogs.messages.size(), 1u);
  EXPECT_EQ(
      rig.parts->dialogs.messages[0].text.rfind(
          "The virtual analyser's reflection load is now read from " + file, 0),
      0u)
      << rig.parts->dialogs.messages[0].text;
  rig.parts->dialogs.messages.clear();
  UserToggle(f.chkMinSWR);
  rig.Sweep("13", "15.5");
  for (int sweep = 0; sweep < 12; ++sweep) {
    SCOPED_TRACE(sweep);
    test::TickThrough(*rig.app);
    // 5 kHz between points; the noise moves a 2:1 edge by 2.5 kHz rms.
    EXPECT_NEAR(Hz(f.txtSwr2Lo), t.figure.at("swr2lo"), 8e3);
    EXPECT_NEAR(Hz(f.txtSwr2Hi), t.figure.at("swr2hi"), 8e3);
    EXPECT_NEAR(Hz(f.txtSwr2Bw), t.figure.at("swr2hi") - t.figure.at("swr2lo"),
                10e3);
    EXPECT_NEAR(Hz(f.txtResF), t.figure.at("resf"), 5e3) << f.txtResF.caption;
    EXPECT_NEAR(
        ParseLocale(f.txtResR.caption.substr(0, 4), Locale{}).value_or(0),
        t.figure.at("resr"), 1.5)
        << f.txtResR.caption;
  }
}

TEST(Answers, FilterFileFromTheMenuAgreesWithScikitRf) {
  // As a user does it: the filter's .s2p through "Through from file…",
  // Transmission, a sweep round its pass band. With the frame's answers the
  // group delay of each sweep: at f0 within 2 % of scikit-rf's group delay
  // of the same file, and its ripple across the -3 dB band. Over the
  // default 5 points the noise alone is about 2 % rms (3.7 % at worst in
  // these sweeps); 13 points, a sixth of the band, bring that to 0.5 %.
  test::TempDir dir;
  const std::string file = (dir.path() / "filter7.s2p").string();
  const Truth t = FromScikitRf("filter7", file);
  SimRig rig;
  App& app = *rig.app;
  MainForm& f = rig.Form();
  const std::string said = rig.TransmissionThrough(file);
  EXPECT_EQ(
      said.rfind("The virtual analyser's through is now read from " + file, 0),
      0u)
      << said;
  rig.Sweep("6", "8");
  for (int sweep = 0; sweep < 12; ++sweep) {
    SCOPED_TRACE(sweep);
    test::TickThrough(app);
    // 4 kHz between points. The top is flat: its highest reading is the
    // noise's, which read the loss 0.07 dB low (as a gain in a third of the
    // sweeps) and the -3 dB width 2.6 kHz narrow.
    EXPECT_NEAR(Hz(f.txtFilF0), t.figure.at("f0"), 2e3) << f.txtFilF0.caption;
    EXPECT_NEAR(Hz(f.txtFilBw3), t.figure.at("bw3"), 4e3)
        << f.txtFilBw3.caption;
    EXPECT_NEAR(Hz(f.txtFilBw6), t.figure.at("bw6"), 4e3)
        << f.txtFilBw6.caption;
    const std::string& loss = f.txtFilIL.caption;
    const auto il = ParseLocale(loss.substr(0, loss.find(' ')), Locale{});
    ASSERT_TRUE(il) << loss;
    EXPECT_NEAR(*il, t.figure.at("il"), 0.05);

    const Result r = ShownResult(app);
    const GroupDelay gd = GroupDelayOf(FoldedPhaseOf(r), 13);
    const FilterAnswers a = AnalyseFilter(r, ReadCalibration(app));
    const Answer at = GroupDelayAt(gd, a.f0.value);
    const Answer band = GroupDelayRipple(gd, a.bw3.lo.value, a.bw3.hi.value);
    ASSERT_TRUE(at.Found()) << at.why;
    ASSERT_TRUE(band.Found()) << band.why;
    const double gd0 = t.figure.at("gd0"), ripple = t.figure.at("gdripple");
    EXPECT_NEAR(at.value, gd0, 0.02 * gd0);
    // Smoothing lowers the band's edges, noise raises its extremes.
    EXPECT_NEAR(band.value, ripple, 0.15 * ripple);
    std::printf(
        "group delay at f0 %.4g s (scikit-rf %.4g, %+.2f %%), ripple "
        "%.4g s (%.4g)\n",
        at.value, gd0, 100 * (at.value / gd0 - 1), band.value, ripple);
  }
  // Far off the pass band nothing reaches the detector: no answer claims a
  // loss or a band the floor hides.
  rig.Sweep("13", "15.5");
  for (Control* c : {&f.txtFilIL, &f.txtFilF0, &f.txtFilBw3, &f.txtFilBw6}) {
    EXPECT_EQ(c->caption, "---") << c->name;
    EXPECT_NE(c->tooltip.find("floor"), std::string::npos) << c->tooltip;
  }
}

// A delay as the filter frame's boxes write it, in seconds.
double Seconds(const Control& box) {
  const std::string& t = box.caption;
  const double v =
      ParseLocale(t.substr(0, t.find(' ')), Locale{}).value_or(kNaN);
  if (t.find(" ns") != std::string::npos) return v * 1e-9;
  if (t.find(" \u00b5s") != std::string::npos) return v * 1e-6;
  if (t.find(" ms") != std::string::npos) return v * 1e-3;
  return kNaN;
}

// The group delay trace as drawn: per point index, the delay its vertex
// stands for on the scale the labels at the right give (ns from 0 at the
// bottom to the top label), and where the pen lifts.
struct DrawnDelay {
  std::map<long, double> ns;                     // point index: delay
  std::vector<std::pair<double, double>> spans;  // each segment's x1, x2
};
DrawnDelay DrawnDelayOf(const App& app) {
  const MainForm& f = app.form;
  const Control& pic = f.picGraph1;
  EXPECT_EQ(f.lblPH_XRZ.caption, "GD ns");
  EXPECT_EQ(f.lbl300ohm2.caption, "0");
  const double top = ParseLocale(f.lbl0ohm2.caption, Locale{}).value_or(kNaN);
  const Result r = ShownResult(app);
  const double start = r.sweep->start, stop = r.sweep->stop;
  const double n = static_cast<double>(r.points.size() - 1);
  DrawnDelay d;
  for (const Segment& s : pic.drawing) {
    if (s.color != GroupDelayColourOn(pic.backColor)) continue;
    d.spans.push_back({s.x1, s.x2});
    for (auto [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
      const double f0 = start + (stop - start) * x / pic.width;
      const long i = std::lround((f0 - start) / (stop - start) * n);
      d.ns[i] = (pic.height - y) / pic.height * top;
    }
  }
  return d;
}

TEST(Answers, GroupDelayTraceAndBoxesAgreeWithScikitRf) {
  // The two-pole filter's file through the menu, Transmission, the trace
  // switched on. Its delay at f0 within 2 % of scikit-rf's in every sweep:
  // one sweep fitted over 13 points, or the default 5 points over the mean
  // of 8 sweeps (one sweep at 5 points: 1.5 % rms, up to 3.7 %). The trace
  // stands where its scale's labels put the program's group delay, point
  // for point.
  test::TempDir dir;
  const std::string file = (dir.path() / "filter7.s2p").string();
  const Truth t = FromScikitRf("filter7", file);
  const double gd0 = t.figure.at("gd0"), ripple = t.figure.at("gdripple");
  struct Case {
    const char* aperture;
    int average;
  } cases[] = {{"13", 1}, {"5", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.aperture) + " points, average " +
                 std::to_string(c.average));
    SimRig rig;
    App& app = *rig.app;
    MainForm& f = rig.Form();
    rig.TransmissionThrough(file);
    rig.Sweep("6", "8");
    ASSERT_TRUE(f.chkGD.visible);
    UserToggle(f.chkGD);
    f.txtGDAperture.caption = c.aperture;
    f.FindMenuEntry("mnuAvg" + std::to_string(c.average))->click();
    const int aperture = std::stoi(c.aperture);
    for (int mean = 0; mean < 12; ++mean) {
      SCOPED_TRACE(mean);
      for (int k = 0; k < c.average; ++k) test::TickThrough(app);
      EXPECT_NEAR(Seconds(f.txtFilGD), gd0, 0.02 * gd0) << f.txtFilGD.caption;
      EXPECT_NEAR(Seconds(f.txtFilGDRipple), ripple, 0.15 * ripple)
          << f.txtFilGDRipple.caption;
      const GroupDelay gd =
          GroupDelayOf(FoldedPhaseOf(ShownResult(app)), aperture);
      const DrawnDelay drawn = DrawnDelayOf(app);
      size_t measured = 0;
      for (double s : gd.seconds) measured += std::isfinite(s);
      EXPECT_EQ(drawn.ns.size(), measured);
      for (const auto& [i, ns] : drawn.ns)
        ASSERT_NEAR(ns, gd.seconds.at(static_cast<size_t>(i)) * 1e9, 0.01)
            << "point " << i;
    }
  }
}

TEST(Answers, GroupDelayOfALongThroughHasAGapAtEachFold) {
  // 30 m of cable (152 ns) over 1 to 30 MHz: the phase folds at 0 and 180
  // degrees eight times, 3.2 degrees a point. No point drawn is a spike,
  // and the trace lifts at every point where a fold hid the phase's sign
  // (a point within a degree of one: at about half the folds).
  auto parts = std::make_unique<test::SerialSim>([] {
    sim::SimConfig c;
    c.throughLength = 30;
    return c;
  }());
  SimRig rig(std::move(parts));
  App& app = *rig.app;
  MainForm& f = rig.Form();
  SelectMode(app, "Transmission");
  if (f.chkHold.Checked()) UserToggle(f.chkHold);
  if (f.chkCal.Checked()) UserToggle(f.chkCal);
  UserToggle(f.chkGD);
  rig.Sweep("1", "30", 3);
  const double delay = 30 / (0.66 * 299792458.0);
  const Result r = ShownResult(app);
  const GroupDelay gd = GroupDelayOf(FoldedPhaseOf(r), kGdAperture);
  const DrawnDelay drawn = DrawnDelayOf(app);
  ASSERT_GT(drawn.ns.size(), 400u);
  for (const auto& [i, ns] : drawn.ns)
    EXPECT_NEAR(ns, delay * 1e9, 0.1 * delay * 1e9) << "point " << i;
  int folds = 0;
  for (size_t i = 0; i < gd.atFold.size(); ++i) {
    if (!gd.atFold[i] || !r.At(static_cast<long>(i))) continue;
    ++folds;
    const double x = FreqX(ViewOf(app), r, r.points[i].freq);
    for (const auto& [x1, x2] : drawn.spans)
      EXPECT_FALSE(std::min(x1, x2) < x && x < std::max(x1, x2))
          << "a segment runs over the fold at point " << i;
  }
  EXPECT_GE(folds, 4);
  // Switched off, or in another mode, the scale is the impedance's again.
  UserToggle(f.chkGD);
  test::TickThrough(app);
  EXPECT_EQ(f.lblPH_XRZ.caption, "X-R-Z");
  EXPECT_EQ(f.lbl0ohm2.caption, "0 \u03a9");
  UserToggle(f.chkGD);
  test::TickThrough(app);
  EXPECT_EQ(f.lblPH_XRZ.caption, "GD ns");
  SelectMode(app, "Reflection");
  test::TickThrough(app);
  EXPECT_EQ(f.lblPH_XRZ.caption, "X-R-Z");
  EXPECT_FALSE(f.fraGD.visible);
}

// A delay in the unit its rounded value needs: none reads 1000 of one unit.
TEST(Answers, DelayTextTakesTheUnitOfItsRoundedValue) {
  const Locale comma{',', '.'};
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{1503.2e-9, "1,503 \u00b5s"},
               {999.94e-9, "999,9 ns"},
               {999.96e-9, "1,000 \u00b5s"},
               {-999.9996e-6, "-1,000 ms"},
               {12.5e-9, "12,5 ns"},
               {2.5, "2,500 s"},
               {NAN, "---"}};
  for (const auto& c : cases)
    EXPECT_EQ(DelayText(c.seconds, comma), c.text) << c.seconds;
}

// The aperture box takes a whole number of points from 2; anything else
// goes back to the aperture in use.
TEST(Answers, GroupDelayApertureBox) {
  SimRig rig;
  App& app = *rig.app;
  MainForm& f = rig.Form();
  SelectMode(app, "Transmission");
  const struct {
    const char* typed;
    const char* shown;
    int aperture;
  } cases[] = {{"9", "9", 9},      {"1", "9", 9}, {"abc", "9", 9},
               {"2.5", "9", 9},    {"2", "2", 2}, {"", "2", 2},
               {"999", "999", 999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    f.txtGDAperture.caption = c.typed;
    test::TickThrough(app);
    EXPECT_EQ(f.txtGDAperture.caption, c.shown);
    EXPECT_EQ(app.chart.gdAperture, c.aperture);
  }
}

TEST(Answers, FilterFrameOnTheVirtualCrystal) {
  SimRig rig;
  App& app = *rig.app;
  MainForm& f = rig.Form();
  SelectMode(app, "Transmission");
  if (f.chkHold.Checked()) UserToggle(f.chkHold);
  if (f.chkCal.Checked()) UserToggle(f.chkCal);
  test::TickThrough(app);
  EXPECT_TRUE(f.fraFilter.visible);
  EXPECT_FALSE(f.fraAntenna.visible);
  // The crystal in series is a narrow band-pass: its -3 dB width is its
  // loop resistance over 2 pi Lm.
  rig.Menu("mnuSimThroughCrystal");
  rig.Sweep("9.99", "10.01", 3);
  sim::SimConfig crystal = rig.parts->config;
  crystal.through = sim::ThroughLoad::Crystal;
  const sim::RfModel model(crystal);
  auto db = [&](double x) {
    return 20 * std::log10(std::abs(model.Transmission(x)));
  };
  double peak = 9.99e6;
  for (double x = 9.99e6; x <= 10.01e6; x += 1)
    peak = db(x) > db(peak) ? x : peak;
  const double top = db(peak);
  const double lo3 = Bisect(db, 9.99e6, peak, top - 3);
  const double hi3 = Bisect(db, peak, 10.01e6, top - 3);
  const double lo6 = Bisect(db, 9.99e6, peak, top - 6);
  const double hi6 = Bisect(db, peak, 10.01e6, top - 6);
  EXPECT_NEAR(Hz(f.txtFilBw3), hi3 - lo3, 40) << f.txtFilBw3.caption;
  EXPECT_NEAR(Hz(f.txtFilBw6), hi6 - lo6, 40) << f.txtFilBw6.caption;
  EXPECT_NEAR(Hz(f.txtFilF0), (lo3 + hi3) / 2, 20) << f.txtFilF0.caption;
  const auto il = ParseLocale(f.txtFilIL.caption.substr(0, 4), Locale{});
  ASSERT_TRUE(il) << f.txtFilIL.caption;
  EXPECT_NEAR(*il, -top, 0.1);
  EXPECT_NE(f.txtFilIL.tooltip.find("no through calibration"),
            std::string::npos);
  // The holder capacitance keeps the level 20 to 30 dB down off resonance:
  // no -40 dB edge below the peak.
  EXPECT_EQ(f.txtFilSF.caption, "---");
  EXPECT_NE(f.txtFilSF.tooltip.find("below the sweep"), std::string::npos)
      << f.txtFilSF.tooltip;

  SelectMode(app, "Reflection");
  test::TickThrough(app);
  EXPECT_FALSE(f.fraFilter.visible);
}

}  // namespace
}  // namespace kx
