// SPDX-License-Identifier: GPL-3.0-or-later
// The time domain window on the virtual analyser, as a user works it:
// scikit-rf's feed lines signed by the sign check, then the window's texts
// and fault table against the core's figures and scikit-rf's faults; the
// cursor, the threshold, the span and the velocity factor; the harmonic
// grid button and low pass; the window without a signed sweep; and a chart
// whose every point is one of the response's.
#include "app/tdr_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/tdr_chart.h"
#include "core/numbers.h"
#include "measure/time_domain.h"
#include "model/app.h"
#include "readouts/tdr_readouts.h"
#include "tdr_rig.h"
#include "temp_files.h"

namespace kx {
namespace {

using test::Curve;
using test::PeakNear;
using test::Rows;
using test::SignedRig;
using test::WriteTruth;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The number in a text after `after` (its first character when empty).
double NumberAfter(const std::string& text, const std::string& after = "") {
  const size_t at = text.find(after);
  if (at == std::string::npos) return kNaN;
  const std::string rest = text.substr(at + after.size());
  const size_t from = rest.find_first_of("-0123456789");
  if (from == std::string::npos) return kNaN;
  return ParseDot(rest.substr(from), Locale{});
}

void OpenTdr(App& app) {
  app.form.FindMenuEntry("mnuTdr")->click();
  test::TickThrough(app);
}

// A box typed into and applied, as the window applies it on Enter.
void Apply(Control& box, const std::string& text) {
  box.caption = text;
  box.click();
}

// The core's response of the signed sweep on show, under the window's
// choices of window, mode and velocity factor.
TimeResponse CoreOf(const App& app, TdrWindow window, TdrMode mode) {
  TdrOptions o;
  o.mode = mode;
  o.window = window;
  o.velocityFactor = ParseDot(app.form.txt_VF.caption, Locale{});
  o.z0 = app.signCheck.signedSweep.z0;
  return TimeDomain(ComplexTraceOf(app.signCheck.signedSweep), o);
}

// The x of a distance on the chart as it is drawn up to `toM`.
float XOf(const Control& pic, double d, double toM) {
  const TdrPlot p = TdrPlotOf(pic);
  return static_cast<float>(p.left + (p.right - p.left) * d / toM);
}

bool HasText(const Control& pic, const std::string& text) {
  return std::any_of(pic.texts.begin(), pic.texts.end(),
                     [&](const PictureText& t) { return t.text == text; });
}

// The program on the virtual analyser, with scikit-rf's lines for 1 to
// 81 MHz and 501 points written on first use.
class TdrWindowTest : public testing::Test {
 protected:
  SignedRig rig;
  App& app = *rig.app;
  TdrForm& f = app.windows.tdrForm;
  test::TempDir dir;
  // One of the lines signed over 1 to 81 MHz, then the window opened.
  void SignedAndOpen(const std::string& device) {
    if (!std::filesystem::exists(dir.path() / "steps.s1p"))
      WriteTruth(dir, 1e6, 81e6, 501, 3);
    rig.Sign(dir.path() / (device + ".s1p"), 1e6, 81e6);
    OpenTdr(app);
  }
};

TEST_F(TdrWindowTest, TextsAndFaultTableAgreeWithTheCoreAndScikitRf) {
  // 1 to 81 MHz, 501 points: 160 kHz steps (the serial link reads points
  // 1 to 500). For each window the range, the resolution and every row as
  // the core gives them, the cursor on the largest fault, and each of
  // scikit-rf's faults in a row of its own within 2 % or half the
  // resolution and 1.5 dB.
  for (const char* device : {"steps", "close"}) {
    SCOPED_TRACE(device);
    SignedAndOpen(device);
    for (int k = 0; k < 3; ++k) {
      const TdrWindow w = kTdrWindows[k];
      SCOPED_TRACE(TdrWindowName(w));
      f.cboTdrWindow.value = k;
      f.cboTdrWindow.click();
      const TimeResponse core = CoreOf(app, w, TdrMode::BandPass);
      ASSERT_EQ(core.outcome, TdrOutcome::Done);
      EXPECT_NEAR(core.rangeM, kLightSpeed * 0.66 / (2 * 160e3), 0.01);
      EXPECT_NEAR(NumberAfter(f.lblTdrRange.caption, ": "), core.rangeM, 0.05)
          << f.lblTdrRange.caption;
      EXPECT_NE(f.lblTdrResolution.caption.find(TdrWindowName(w)),
                std::string::npos);
      EXPECT_NEAR(NumberAfter(f.lblTdrResolution.caption, "): "),
                  core.resolutionM, 0.005)
          << f.lblTdrResolution.caption;
      const std::vector<TdrFault> faults = TdrFaults(core);
      ASSERT_EQ(f.cells.size(), faults.size());
      ASSERT_FALSE(faults.empty());
      for (size_t r = 0; r < faults.size(); ++r) {
        ASSERT_EQ(f.cells[r].size(), 3u);
        EXPECT_EQ(f.cells[r][0], std::to_string(r + 1));
        EXPECT_NEAR(NumberAfter(f.cells[r][1]), faults[r].distanceM, 0.005);
        EXPECT_NEAR(NumberAfter(f.cells[r][2]), faults[r].db, 0.005);
      }
      // The cursor stands on the largest fault and reads its peak.
      EXPECT_NEAR(NumberAfter(f.lblTdrCursor.caption, "at "),
                  faults[0].distanceM, 0.005);
      EXPECT_NEAR(NumberAfter(f.lblTdrCursor.caption, ": "), faults[0].db,
                  0.005)
          << f.lblTdrCursor.caption;

      const Curve truth(Rows(dir.path() / (std::string(device) + "_" +
                                           (k == 0   ? "rect"
                                            : k == 1 ? "hann"
                                                     : "kaiser6") +
                                           ".bp")));
      for (const auto& row :
           Rows(dir.path() / (std::string(device) + ".faults"))) {
        const double d = row[0], tol = std::max(0.02 * d, core.resolutionM / 2);
        const auto shown =
            std::find_if(f.cells.begin(), f.cells.end(), [&](const auto& c) {
              return std::fabs(NumberAfter(c[1]) - d) <= tol;
            });
        ASSERT_NE(shown, f.cells.end()) << "no row near " << d << " m";
        EXPECT_NEAR(NumberAfter((*shown)[2]),
                    PeakNear(truth, d, core.resolutionM / 2, 1), 1.5)
            << "at " << d << " m";
      }
    }
  }
}

TEST_F(TdrWindowTest, CursorThresholdSpanAndVelocityFactorFollowTheUser) {
  SignedAndOpen("steps");
  const TimeResponse core = CoreOf(app, TdrWindow::Kaiser6, TdrMode::BandPass);

  // The span: as far as asked, back to the text in use for none the chart
  // can take, and half as far again as the farthest fault when empty (the
  // end's echo off the step at 5 m, at 27 m and -27 dB).
  struct SpanCase {
    const char* typed;
    const char* shown;
    const char* lastLabel;
  } spans[] = {{"12", "12", "12 m"},
               {"abc", "12", "12 m"},
               {"-3", "12", "12 m"},
               {"", "", "40 m"}};
  for (const SpanCase& c : spans) {
    SCOPED_TRACE(c.typed);
    Apply(f.txtTdrSpan, c.typed);
    EXPECT_EQ(f.txtTdrSpan.caption, c.shown);
    EXPECT_TRUE(HasText(f.picTdr, c.lastLabel));
  }
  // A click on the chart puts the cursor where it was; it reads the curve
  // there.
  Apply(f.txtTdrSpan, "12");
  f.cursorM = kNaN;
  OnTdrChartClick(app, XOf(f.picTdr, 7.5, 12), 1000);
  EXPECT_NEAR(NumberAfter(f.lblTdrCursor.caption, "at "), 7.5, 0.01);
  EXPECT_NEAR(NumberAfter(f.lblTdrCursor.caption, ": "),
              TdrValueAt(core, f.cursorM).db, 0.005)
      << f.lblTdrCursor.caption;
  // Off the plot it stays.
  OnTdrChartClick(app, 10, 1000);
  EXPECT_NEAR(f.cursorM, 7.5, 0.01);

  // The threshold: a deeper one lists more, every row at or above it; a
  // text that is no threshold goes back to the one in use.
  const size_t at30 = f.cells.size();
  Apply(f.txtTdrThreshold, "-45");
  EXPECT_GT(f.cells.size(), at30);
  for (const auto& row : f.cells) EXPECT_GE(NumberAfter(row[2]), -45);
  EXPECT_EQ(f.cells.size(), TdrFaults(core, -45).size());
  for (const char* bad : {"abc", "3", "-500"}) {
    Apply(f.txtTdrThreshold, bad);
    EXPECT_EQ(f.txtTdrThreshold.caption, "-45") << bad;
    EXPECT_EQ(f.cells.size(), TdrFaults(core, -45).size()) << bad;
  }
  // A row of the table puts the cursor on its fault.
  f.selectRow(1);
  EXPECT_EQ(FormatUpTo(f.cursorM, 2, Locale{}), f.cells[1][1]);

  // The velocity factor is the main window's: it scales every distance,
  // and one outside 0..1 goes back.
  Apply(f.txtTdrVF, "0.33");
  EXPECT_EQ(app.form.txt_VF.caption, "0.33");
  EXPECT_NEAR(NumberAfter(f.lblTdrRange.caption, ": "), core.rangeM / 2, 0.05);
  EXPECT_NEAR(NumberAfter(f.cells[0][1]), TdrFaults(core, -45)[0].distanceM / 2,
              0.01);
  Apply(f.txtTdrVF, "2");
  EXPECT_EQ(f.txtTdrVF.caption, "0.33");
  EXPECT_EQ(app.form.txt_VF.caption, "0.33");
}

TEST_F(TdrWindowTest, HarmonicGridButtonThenLowPassReadsTheLine) {
  // The steps line: 50 ohm to 5 m, 75 ohm to 10 m, 50 ohm to 16 m, then
  // 150 ohm.
  MainForm& m = app.form;
  const HarmonicGrid g = NearestHarmonicGrid(81e6, app.settings.Champ);
  // The lines on the grid, from 0 to 81 MHz: they serve both sweeps.
  WriteTruth(dir, g.start, g.stop, 501, 3);
  rig.Sign(dir.path() / "steps.s1p", 1e6, 81e6);
  OpenTdr(app);
  // From 1 MHz there is no low pass.
  EXPECT_FALSE(f.optTdrImpulse.enabled);
  EXPECT_FALSE(f.optTdrStep.enabled);
  EXPECT_NE(f.lblTdrHelp.caption.find("Harmonic grid"), std::string::npos);

  // The button writes the limit boxes, over what was typed into them, for
  // the stop and points in use; the next sweeps take them, and the signed
  // sweep of other limits goes.
  m.txtStart.caption = "3";  // typed, not applied
  const uint32_t writes = m.txtStart.textWrites;
  f.cmdTdrHarmonic.click();
  EXPECT_GT(m.txtStart.textWrites, writes);
  EXPECT_NEAR(ParseDot(m.txtStart.caption, Locale{}) * 1e6, g.start, 0.5);
  EXPECT_NEAR(ParseDot(m.txtStop.caption, Locale{}) * 1e6, g.stop, 0.5);
  EXPECT_EQ(g.step, 161676);
  test::TickThrough(app);
  EXPECT_EQ(app.limits.SweepStart, static_cast<float>(g.start));
  EXPECT_FALSE(app.signCheck.signedSweep.Held());
  EXPECT_EQ(f.lblTdrHelp.caption.find(TdrOutcomeText(TdrOutcome::NotSigned)),
            0u);

  // Signed again on the grid (220 pF: at 160 kHz 100 pF swamps the load),
  // the step reads each section's impedance as scikit-rf's step does.
  rig.Sign(dir.path() / "steps.s1p", g.start, g.stop, 220);
  test::TickThrough(app);
  ASSERT_TRUE(f.optTdrStep.enabled);
  SelectOption(f.all, f.optTdrStep);
  EXPECT_EQ(f.lblTdrHelp.caption.find("Low pass"), 0u) << f.lblTdrHelp.caption;
  const Curve truth(Rows(dir.path() / "steps_kaiser6.lp"));
  auto ohm = [](double rho) { return 50 * (1 + rho) / (1 - rho); };
  Apply(f.txtTdrSpan, "20");
  for (double at : {2.5, 7.5, 13.0}) {
    OnTdrChartClick(app, XOf(f.picTdr, at, 20), 1000);
    const double shown = NumberAfter(f.lblTdrCursor.caption, "step ");
    EXPECT_NEAR(shown, ohm(truth.At(f.cursorM, 2)), 1.5)
        << f.lblTdrCursor.caption;
  }
  // The impulse view reads the same faults as impedances at their peaks.
  SelectOption(f.all, f.optTdrImpulse);
  EXPECT_NE(f.lblTdrCursor.caption.find("impulse"), std::string::npos);
  EXPECT_TRUE(HasText(f.picTdr, "Z0"));
  // Back off the grid, low pass gives way to band pass.
  m.txtStart.caption = "1";
  m.txtStop.caption = "81";
  test::TickThrough(app);
  rig.Sign(dir.path() / "steps.s1p", 1e6, 81e6);
  test::TickThrough(app);
  EXPECT_TRUE(f.optTdrBandPass.Checked());
  EXPECT_FALSE(f.optTdrImpulse.Checked());
  EXPECT_NE(f.lblTdrCursor.caption.find(" dB"), std::string::npos);
}

TEST_F(TdrWindowTest, WithoutASignedSweepItSaysSoAndShowsNothing) {
  auto nothing = [this](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(f.lblTdrHelp.caption.find(TdrOutcomeText(TdrOutcome::NotSigned)),
              0u)
        << f.lblTdrHelp.caption;
    EXPECT_NE(f.lblTdrHelp.caption.find("Sign check"), std::string::npos);
    EXPECT_TRUE(f.picTdr.drawing.empty());
    EXPECT_TRUE(f.picTdr.texts.empty());
    for (const Control* c :
         {&f.lblTdrRange, &f.lblTdrResolution, &f.lblTdrCursor})
      EXPECT_EQ(c->caption, "") << c->name;
    EXPECT_TRUE(f.cells.empty());
  };
  // Swept, never signed.
  OpenTdr(app);
  nothing("before a sign check");
  // Signed, then the mode changed, which drops the signed sweep.
  SignedAndOpen("close");
  ASSERT_FALSE(f.cells.empty());
  ASSERT_FALSE(f.picTdr.drawing.empty());
  app.form.toolbar[1].click();  // Cable Loss
  test::TickThrough(app);
  nothing("after a mode change");
}

// A response of many samples: a slow ripple with one narrow peak, an open's
// infinite step at the end.
TimeResponse Synthetic(size_t n, double rangeM) {
  TimeResponse r;
  r.outcome = TdrOutcome::Done;
  r.mode = TdrMode::LowPass;
  r.rangeM = rangeM;
  r.resolutionM = rangeM / 1000;
  for (size_t i = 0; i < n; ++i) {
    const double d = rangeM * static_cast<double>(i) / static_cast<double>(n);
    r.distance.push_back(d);
    r.db.push_back(-40 + 5 * std::sin(d) + (i == n / 3 ? 35 : 0));
    r.impulseOhm.push_back(50 + 10 * std::sin(d));
    r.stepOhm.push_back(i > n / 2 ? INFINITY : 60);
  }
  return r;
}

TEST(TdrChart, EveryPointDrawnIsOneOfTheResponsesAndNoPeakIsLost) {
  TdrForm form;
  const Control& pic = form.picTdr;
  const TdrPlot p = TdrPlotOf(pic);
  struct Case {
    const char* what;
    size_t samples;
    TdrCurve view;
  } cases[] = {{"a sample or two a column", 600, TdrCurve::ReturnLoss},
               {"thinned to the columns", 300000, TdrCurve::ReturnLoss},
               {"an open's step", 3000, TdrCurve::Step}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TimeResponse r = Synthetic(c.samples, 100);
    TdrLook look;
    look.view = c.view;
    look.toM = 100;
    look.trace = 0x123456;
    Control drawn = form.picTdr;
    DrawTdr(drawn, r, look);
    const double w = p.right - p.left;
    size_t vertices = 0;
    float highest = p.bottom;
    for (const Segment& s : drawn.drawing) {
      if (s.color != look.trace) continue;
      for (auto [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
        EXPECT_GE(y, p.top);
        EXPECT_LE(y, p.bottom);
        highest = std::min(highest, y);
        if (y <= p.top || y >= p.bottom) continue;  // cut at the plot's edge
        // The sample at this distance, within a float's rounding of it.
        const double d = 100 * (x - p.left) / w;
        const auto i = static_cast<size_t>(
            std::lround(d / 100 * static_cast<double>(c.samples)));
        ASSERT_LT(i, c.samples);
        const double v = TdrViewValue(r, c.view, i);
        const double top = c.view == TdrCurve::Step ? 100 : 0;
        const double bottom = c.view == TdrCurve::Step ? 0 : -60;
        EXPECT_NEAR(y, p.top + (p.bottom - p.top) * (top - v) / (top - bottom),
                    0.05)
            << "x " << x << " reads no sample";
        ++vertices;
      }
    }
    EXPECT_GT(vertices, 100u);
    if (c.view == TdrCurve::ReturnLoss) {
      // The narrow peak at -5 dB is drawn, thinned or not.
      const double peakDb = -5 + 5 * std::sin(100.0 / 3);
      EXPECT_NEAR(highest, p.top + (p.bottom - p.top) * -peakDb / 60, 2);
      EXPECT_LT(drawn.drawing.size(), 5000u);
    } else {
      // The open runs off the top, cut at the plot's edge.
      EXPECT_EQ(highest, p.top);
    }
  }
  // A response that is not done draws nothing.
  Control drawn = form.picTdr;
  DrawTdr(drawn, TimeResponse{}, TdrLook{});
  EXPECT_TRUE(drawn.drawing.empty());
  EXPECT_TRUE(drawn.texts.empty());
}

}  // namespace
}  // namespace kx
