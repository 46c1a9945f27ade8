// SPDX-License-Identifier: GPL-3.0-or-later
// What the user turns on to read and share the chart, through the real
// window on the virtual analyser: the SWR scales, the legend, the memory
// trace's own dash, the band in use, and the chart saved or copied as a
// picture.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

#include "app/calibration.h"
#include "app/chart_choices.h"
#include "app/form_load.h"
#include "app/handlers.h"
#include "app/window_link.h"
#include "chart/chart.h"
#include "core/version.h"
#include "fakes.h"
#include "files/reference_file.h"
#include "measure/result.h"
#include "platform/user_state.h"
#include "qt/chart_image.h"
#include "qt/chart_paint.h"
#include "qt/chart_widget.h"
#include "qt/colours.h"
#include "qt/form_view.h"
#include "qt_app.h"
#include "sim/sim_config.h"
#include "sim/virtual_serial.h"
#include "temp_files.h"

namespace kx {
namespace {

// The window sweeping the virtual analyser's antenna, Hold off.
struct SweptWindow {
  // Members are destroyed in reverse order, so the order here matters: the view goes before the
  // App it shows, and the App before the serial, clock, port and dialogs whose addresses it was
  // given.
  Settings s = test::WorkingSettings();
  sim::SimConfig config;
  test::VirtualClock clock;
  test::RecordingPort lpt;
  test::ScriptedDialogs dialogs;
  std::unique_ptr<sim::VirtualSerial> serial;
  std::unique_ptr<App> app;
  std::unique_ptr<FormView> view;
  // Not owned: it points into the view's widgets and is good only as long as view is.
  ChartWidget* chart = nullptr;

  // With a null state nothing is restored. Otherwise the caller must keep the state alive as long
  // as the window, since menu actions triggered later still write their choices to it.
  explicit SweptWindow(Locale loc = {}, UserState* state = nullptr) {
    test::EnsureQtApp();
    s.Z_value = 50;  // the Touchstone export needs one
    s.Z_valueExact = 50;
    serial = std::make_unique<sim::VirtualSerial>(s, config, clock);
    app =
        std::make_unique<App>(Ports{&lpt, serial.get(), &clock, &dialogs, loc});
    app->settings = s;
    app->limits.SweepStart = app->limits.FullStart = 1000000;
    app->limits.SweepStop = app->limits.FullStop = 30000000;
    WireHandlers(*app);
    AttachChartCommands(*app, state);
    // The remembered choices go into the App before the form is loaded and the view is built, so
    // both start from them.
    if (state) RestoreChartChoices(*app, *state);
    FormLoad(*app);
    view = std::make_unique<FormView>(*app);
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    chart = static_cast<ChartWidget*>(view->WidgetFor(app->form.picGraph1));
    Ticks(2);
    // The form comes up with Hold set, so one click releases it. The expectation after it guards
    // the toggle: were Hold off at first, this click would stop the sweeps the tests rely on.
    Click(app->form.chkHold);
    EXPECT_FALSE(app->form.chkHold.Checked());
    Ticks(2);
  }
  MainForm& Form() { return app->form; }
  // Whole sweep cycles: a tick, then one tick per look at the reply.
  void Ticks(int n) {
    for (int k = 0; k < n; ++k) {
      view->RunTick();
      // A sweep's reply is fetched in looks, not in one call. Each turn moves the virtual clock 10
      // ms on and looks again, so no real time is spent, and Ticks returns only with no sweep or
      // other work under way.
      while (Link(*app).SweepUnderWay() || Link(*app).Busy()) {
        clock.SleepMs(10);
        view->RunTick();
      }
    }
    QApplication::processEvents();
  }
  // Goes through the widget rather than the model, so the view's own signal path to the handlers
  // is tested as well.
  void Click(const Control& c) {
    QTest::mouseClick(view->WidgetFor(c), Qt::LeftButton);
  }
  QAction* Action(const char* name) {
    // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    auto* a = view->findChild<QAction*>(name);
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  QImage Grab(QWidget* w) {
    QApplication::processEvents();
    return w->grab().toImage();
  }
  // The chart as painted, one image pixel per widget pixel.
  QImage ChartImage() {
    // On a screen with pixel ratio 2 a 400 x 300 chart is grabbed as 800 x 600. Setting the ratio
    // to 1 and scaling to the widget's size gives 400 x 300 again, so widget coordinates can be
    // used as pixel positions.
    QImage i = Grab(chart);
    i.setDevicePixelRatio(1);
    return i.scaled(chart->size());
  }
  // Keeps a screenshot when KORVEX_SHOTS names a folder (for a look).
  void Shot(const char* name) {
    const char* dir = std::getenv("KORVEX_SHOTS");
    if (dir == nullptr) return;
    Grab(view.get()).save(QString(dir) + "/" + name + ".png");
  }
  QColor Colour(int32_t c) { return ToQColor(c, QApplication::palette()); }
};

TEST(SwrScale, EachScaleMapsItsRangeOntoTheChartAndTheReadoutsStay) {
  SweptWindow w;
  MainForm& f = w.Form();
  // Sets Hold again, so the result stays the same through all three scales: whatever moves on the
  // chart afterwards comes from the scale alone.
  w.Click(f.chkHold);
  w.Ticks(1);
  const std::string swrShown = f.txtMkr1SWR.caption;
  const double H = f.picGraph1.height;
  struct Case {
    const char* action;
    int top;
    const char *topLabel, *bottomLabel;
    double gridLow, gridHigh;  // linSWR15, linSWR30 at these SWR values
  };
  // Ending on 10 also tests the way back from a chosen scale to the designed one.
  for (const Case& c : {Case{"mnuSwr3", 3, "3.0", "1.0", 1.5, 2.0},
                        Case{"mnuSwr2", 2, "2.0", "1.0", 1.25, 1.5},
                        Case{"mnuSwr10", 10, "10.0", "1.0", 1.5, 3.0}}) {
    SCOPED_TRACE(c.action);
    w.Action(c.action)->trigger();
    EXPECT_EQ(w.app->chart.choices.swrTop, c.top);
    // The three actions exclude each other: the one just triggered is checked and the other two
    // are not.
    for (const char* name : {"mnuSwr10", "mnuSwr3", "mnuSwr2"})
      EXPECT_EQ(w.Action(name)->isChecked(), std::string(name) == c.action)
          << name;
    const ChartView v = ViewOf(*w.app);
    auto label = [&](const Control& l) {
      return static_cast<QLabel*>(w.view->WidgetFor(l));
    };
    EXPECT_EQ(label(f.lblswr10)->text().toStdString(), c.topLabel);
    EXPECT_EQ(label(f.lblswr1)->text().toStdString(), c.bottomLabel);
    const QRect chart = w.chart->geometry();
    const int bottomAt = label(f.lblswr1)->geometry().center().y();
    if (c.top == 10) {
      // The designed scale keeps the lowest tenth of the height free below SWR 1, and y grows
      // downwards. From 1 to 10 there are 9 steps over 0.9 H, so one step is 0.1 H: SWR 1.5 lies
      // at 0.9 H - 0.05 H = 0.85 H, and SWR 3 at 0.9 H - 0.2 H = 0.7 H.
      EXPECT_NEAR(SwrY(v, 1), 0.9 * H, 1e-6);  // the designed scale
      EXPECT_NEAR(SwrY(v, 10), 0, 1e-6);
      EXPECT_NEAR(f.linSWR15.y1, H * 0.85, 0.01);
      EXPECT_NEAR(f.linSWR30.y1, H * 0.7, 0.01);
    } else {
      // The two narrower scales use the full height, so SWR 1 sits on the bottom edge and its
      // label has to move down there with it.
      EXPECT_NEAR(SwrY(v, 1), H, 1e-6);
      EXPECT_NEAR(SwrY(v, c.top), 0, 1e-6);
      EXPECT_NEAR(bottomAt, chart.bottom(), 2);
      EXPECT_NEAR(f.linSWR15.y1, SwrY(v, c.gridLow), 0.01);
      EXPECT_NEAR(f.linSWR30.y1, SwrY(v, c.gridHigh), 0.01);
    }
    // The traces follow at once, on Hold too: the SWR chain passes through
    // each point at the scale's height.
    const Result r = ShownResult(*w.app);
    ASSERT_TRUE(r.Any());
    // End points of the solid segments in the SWR colour. Exact float look-ups work because the
    // expected points below come from the same FreqX and SwrY and are cast to float in the same
    // way.
    std::set<std::pair<float, float>> drawn;
    for (const Segment& s : f.picGraph1.drawing)
      if (s.color == v.swrColour && !s.dashed) drawn.insert({s.x2, s.y2});
    int checked = 0;
    // A sample is enough: with 501 points it takes 10, 107, 204, 301, 398 and 495. Points without
    // a result are skipped, and the count after the loop makes sure that at least three were
    // really compared.
    for (size_t i = 10; i < r.points.size(); i += 97) {
      const ResultPoint* p = r.At(static_cast<long>(i));
      if (p == nullptr) continue;
      const auto x = static_cast<float>(FreqX(v, r, p->freq));
      const auto y = static_cast<float>(SwrY(v, p->z.Swr));
      EXPECT_TRUE(drawn.count({x, y})) << "point " << i;
      ++checked;
    }
    EXPECT_GT(checked, 2);
    // The scale changes the drawing only; the marker's readout keeps the measured value.
    EXPECT_EQ(f.txtMkr1SWR.caption, swrShown);
    w.Shot((std::string("swr-") + std::to_string(c.top)).c_str());
  }
}

TEST(SwrScale, TheChoicesAreRememberedInTheStateFile) {
  test::TempDir dir;
  const QString path =
      QString::fromStdString((dir.path() / "state.ini").string());
  {
    // First run: the file does not exist yet, so the defaults show. The block ends with window and
    // state destroyed, before the file is opened again.
    UserState state(path);
    EXPECT_EQ(state.SwrTop(), 10);
    EXPECT_TRUE(state.Legend());
    SweptWindow w({}, &state);
    w.Action("mnuSwr2")->trigger();
    w.Action("mnuLegend")->trigger();
  }
  {
    // A scale the menu does not offer reads as the designed one.
    QSettings edited(path, QSettings::IniFormat);
    EXPECT_EQ(edited.value("chart/swrScale").toInt(), 2);
    edited.setValue("chart/swrScale", 7);
    // Writes the 7 out now, so that the separate UserState on the next line meets it while this
    // object is still open.
    edited.sync();
    EXPECT_EQ(UserState(path).SwrTop(), 10);
    // Puts the valid choice back for the second run; QSettings writes it out when the block ends.
    edited.setValue("chart/swrScale", 2);
  }
  UserState again(path);
  EXPECT_EQ(again.SwrTop(), 2);
  EXPECT_FALSE(again.Legend());
  // Second run: the choices must show in the menu's check marks and in the scale's label, not only
  // in the state object.
  SweptWindow w({}, &again);
  EXPECT_TRUE(w.Action("mnuSwr2")->isChecked());
  EXPECT_FALSE(w.Action("mnuSwr10")->isChecked());
  EXPECT_FALSE(w.Action("mnuLegend")->isChecked());
  EXPECT_EQ(static_cast<QLabel*>(w.view->WidgetFor(w.Form().lblswr10))
                ->text()
                .toStdString(),
            "2.0");
}

std::vector<std::string> Texts(const std::vector<LegendEntry>& l) {
  std::vector<std::string> out;
  for (const LegendEntry& e : l) out.push_back(e.text);
  return out;
}

TEST(Legend, FollowsTheSwitchesColoursAndMemoryAndGivesWayToTheBestPoint) {
  SweptWindow w;
  MainForm& f = w.Form();
  ASSERT_TRUE(w.Action("mnuLegend")->isChecked());
  EXPECT_EQ(Texts(OverlayOf(*w.app).legend),
            (std::vector<std::string>{"SWR", "R.L. [dB]"}));
  w.Click(f.chkZ);
  // Answers are queued before the click, because the scripted dialog takes its answer while the
  // click is being handled.
  w.dialogs.colourAnswers.push_back(0x00FF8000);
  w.Click(f.cmdSWRColour);
  w.Click(f.cmdMemory);
  w.Ticks(1);
  const ChartOverlay o = OverlayOf(*w.app);
  // The order matters to the loop below: live traces first, then the two memory lines at places 3
  // and 4.
  EXPECT_EQ(Texts(o.legend),
            (std::vector<std::string>{"SWR", "| Z | [\u03a9]", "R.L. [dB]",
                                      "Memory R.L. [dB]", "Memory SWR"}));
  EXPECT_EQ(o.legend[0].colour, 0x00FF8000);
  // The memory in its own colour, no longer its live trace's.
  const int32_t memory = KeptColoursOn(f.picGraph1.backColor).memory;
  for (int k : {3, 4}) {
    EXPECT_EQ(o.legend[k].colour, memory);
    EXPECT_TRUE(o.legend[k].dashed);
    EXPECT_EQ(o.legend[k].pattern, kDashMemory);
  }
  w.Shot("legend-memory");

  // The box's grey frame in the top-right corner; none once it is off.
  const QImage shot = w.ChartImage();
  // The same font, scale and size as the widget's own, so LegendBox can be asked here where the
  // painted box must lie.
  const QFontMetricsF fm(w.chart->font());
  const QRectF box =
      LegendBox(o, fm, w.chart->Scale(), QSizeF(w.chart->size()));
  EXPECT_GT(box.left(), w.chart->width() / 2);
  const QColor frame(0x80, 0x80, 0x80);
  EXPECT_EQ(shot.pixelColor(box.topLeft().toPoint()), frame);
  // Eight pixels along and one down is just inside the frame, where the box shows the chart's
  // background and no text yet.
  EXPECT_EQ(shot.pixelColor(box.topLeft().toPoint() + QPoint(8, 1)),
            w.Colour(f.picGraph1.backColor));

  // The best point's marker under the box sends it to the left.
  w.Click(f.chkMinSWR);
  w.Ticks(1);
  // Where the sweep's best point falls is up to the simulated antenna, so the marker line is put
  // under the middle of the box by hand. ToTwipsX turns the widget pixel into the line's own
  // units. No tick follows before the check, since a sweep could place the line anew.
  SetLineX(f.linM3,
           static_cast<float>(w.chart->Scale().ToTwipsX(box.center().x())));
  w.view->Sync();
  const ChartOverlay moved = OverlayOf(*w.app);
  const QRectF left =
      LegendBox(moved, fm, w.chart->Scale(), QSizeF(w.chart->size()));
  EXPECT_LT(left.right(), w.chart->width() / 2);
  EXPECT_EQ(w.ChartImage().pixelColor(left.topLeft().toPoint()), frame);
  w.Shot("legend-left");

  w.Action("mnuLegend")->trigger();
  EXPECT_FALSE(w.Action("mnuLegend")->isChecked());
  EXPECT_TRUE(OverlayOf(*w.app).legend.empty());
  // The corner where the frame was just seen must have lost it, which shows that the box is gone
  // from the picture and not only from the overlay's list.
  EXPECT_NE(w.ChartImage().pixelColor(left.topLeft().toPoint()), frame);
}

// The memory used to be drawn in its live traces' colours; it has its own.
TEST(MemoryTrace, OwnColourInADashNoGridLineHas) {
  SweptWindow w;
  MainForm& f = w.Form();
  w.Click(f.cmdMemory);
  w.Ticks(1);
  const ChartView v = ViewOf(*w.app);
  size_t memory = 0;
  for (const Segment& s : f.picGraph1.drawing) {
    // No reference is loaded in this test, so each dashed segment of the drawing has to belong to
    // the memory.
    if (!s.dashed) continue;
    ++memory;
    EXPECT_EQ(s.pattern, kDashMemory);
    EXPECT_EQ(s.color, v.kept.memory);
  }
  // Without this the loop would also pass on a chart that had no memory trace at all.
  EXPECT_GT(memory, 100u);
  // Every dashed line control is the grid's (or a marker's) dash; the
  // memory's and the references' pens differ from it and from each other.
  const QPen grid = TracePen(Qt::gray, true, kDashGrid);
  std::set<QList<qreal>> seen = {grid.dashPattern()};
  // insert() reports false for a pattern already in the set, so each pen is compared with the
  // grid's and with all those before it.
  for (int k = kDashMemory; k < kDashReference + kMaxReferences; ++k)
    EXPECT_TRUE(
        seen.insert(
                TracePen(Qt::gray, true, static_cast<uint8_t>(k)).dashPattern())
            .second)
        << "pattern " << k;
}

TEST(BandEdges, ThePresetsBandIsShadedAndAnUnreachableOneIsDisabled) {
  SweptWindow w;
  MainForm& f = w.Form();
  // 81 MHz at most from a 180 MHz clock: the 2 m preset cannot be swept.
  auto* twoMetre = static_cast<QRadioButton*>(w.view->WidgetFor(f.optB[2]));
  EXPECT_FALSE(twoMetre->isEnabled());
  EXPECT_EQ(twoMetre->toolTip().toStdString(),
            "Out of reach: this synthesiser goes up to 81.017 MHz");
  EXPECT_TRUE(w.view->WidgetFor(f.optB[1])->isEnabled());
  EXPECT_TRUE(w.view->WidgetFor(f.optA[9])->isEnabled());

  // A band is shaded only while the band presets are in use; up to here the limit boxes set the
  // sweep.
  EXPECT_FALSE(OverlayOf(*w.app).band);
  w.Click(f.chkBands);
  w.Click(f.optA[5]);  // 14.0 - 14.4, swept 11.5 to 17.5 MHz
  w.Ticks(2);
  const ChartOverlay o = OverlayOf(*w.app);
  ASSERT_TRUE(o.band);
  const double W = f.picGraph1.width;
  // The sweep is 6 MHz wide and starts at 11.5: the band begins (14.0 - 11.5) / 6 = 2.5/6 of the
  // way across and ends at (14.4 - 11.5) / 6 = 2.9/6.
  EXPECT_NEAR(o.bandX1, W * 2.5 / 6, 1e-6);
  EXPECT_NEAR(o.bandX2, W * 2.9 / 6, 1e-6);
  // A column inside the band has no pixel of the bare background; one
  // outside has.
  const QImage shot = w.ChartImage();
  const QColor back = w.Colour(f.picGraph1.backColor);
  // Counts the pixels of bare background in the image column at a chart position given in twips;
  // Scale().x turns that into pixels.
  auto bare = [&](double twipsX) {
    const int x = static_cast<int>(w.chart->Scale().x * twipsX);
    int n = 0;
    for (int y = 0; y < shot.height(); ++y) n += shot.pixelColor(x, y) == back;
    return n;
  };
  EXPECT_EQ(bare((o.bandX1 + o.bandX2) / 2), 0);
  // Half way from the left edge to the band. Traces and grid lines may cross this column, so more
  // than half of it bare is enough.
  EXPECT_GT(bare(o.bandX1 / 2), shot.height() / 2);
  w.Shot("band-20m");
  // Back to the limit boxes: no band in use.
  w.Click(f.chkBands);
  w.Ticks(1);
  EXPECT_FALSE(OverlayOf(*w.app).band);
}

// The SVG's text elements, in order.
std::vector<std::string> SvgTexts(const QByteArray& svg, int* paths) {
  std::vector<std::string> out;
  QXmlStreamReader xml(svg);
  *paths = 0;
  while (!xml.atEnd()) {
    // Only start tags are of interest; end tags, white space and comments are passed over.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("path")) ++*paths;
    // A text may be split over child elements, so their contents are joined, and simplified()
    // reduces runs of white space to one blank for the comparisons.
    if (xml.name() == QLatin1String("text"))
      out.push_back(xml.readElementText(QXmlStreamReader::IncludeChildElements)
                        .simplified()
                        .toStdString());
  }
  // atEnd() is true after a parse error as well, so a broken file would otherwise just look like
  // one with fewer texts.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return out;
}

// Matches a part of a text, which suits the caption, where several facts may share one line.
bool Has(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& t : texts)
    if (t.find(part) != std::string::npos) return true;
  return false;
}

TEST(ChartImage, SavedAsPngOrSvgByTheNameWithScalesLegendReadoutsAndCaption) {
  // A decimal comma: the caption has to say "11,5 - 17,5 MHz", while the SWR scale's label is
  // still expected as "10.0".
  const Locale comma{',', '.'};
  SweptWindow w(comma);
  MainForm& f = w.Form();
  w.Click(f.chkBands);
  w.Click(f.optA[5]);
  w.Ticks(3);
  test::TempDir dir;
  const std::string base = (dir.path() / "chart").string();
  // A name without an ending gets .png; an ending decides the format whatever its case, so .SVG
  // gives an SVG and the name is kept as typed.
  for (auto [typed, written, svg] :
       {std::tuple{base, base + ".png", false},
        std::tuple{base + ".SVG", base + ".SVG", true},
        std::tuple{base + "2.png", base + "2.png", false}}) {
    SCOPED_TRACE(typed);
    w.dialogs.fileAnswers.push_back(typed);
    w.Action("mnuSaveImage")->trigger();
    EXPECT_TRUE(w.dialogs.messages.empty());
    const std::string bytes = test::TempDir::Read(written);
    ASSERT_FALSE(bytes.empty());
    if (!svg) {
      QImage png;
      ASSERT_TRUE(png.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                   static_cast<int>(bytes.size()), "PNG"));
      EXPECT_GE(png.width(), 1200);
      // The PNG is checked for format and width only; the texts can be read back from the SVG
      // alone.
      continue;
    }
    int paths = 0;
    const std::vector<std::string> texts =
        SvgTexts(QByteArray::fromStdString(bytes), &paths);
    EXPECT_GT(paths, 0);  // the traces
    // Caption: program and version, mode, limits in the user's decimals,
    // point count.
    EXPECT_TRUE(Has(texts, std::string(kAppTitle) + " "));
    EXPECT_TRUE(Has(texts, "Reflection"));
    EXPECT_TRUE(Has(texts, "11,5 - 17,5 MHz"));
    EXPECT_TRUE(Has(texts, "501 points"));
    // Scales, frequency axis, legend, readouts.
    for (const std::string& t :
         {std::string("10.0"), f.lbl30dB.caption, std::string("180\u00b0"),
          std::string("300 \u03a9"), std::string("17,5 MHz"),
          std::string("R.L. [dB]"), std::string("FREQUENCY"),
          std::string("Marker 1"), std::string("SWR")})
      EXPECT_TRUE(Has(texts, t)) << t;
    EXPECT_TRUE(Has(texts, f.txtMkr1SWR.caption)) << f.txtMkr1SWR.caption;
    // |Z| is switched off: the window hides its value, so does the table.
    ASSERT_FALSE(f.chkZ.Checked());
    // The hidden value must exist, or finding it nowhere in the picture would prove nothing.
    ASSERT_FALSE(f.txtMkr1Z.caption.empty());
    // Counts whole texts rather than using Has(), since a short number could also turn up inside a
    // longer one.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), f.txtMkr1Z.caption), 0);
  }
  // A small window makes the same PNG.
  EXPECT_GE(ChartPng(*w.app).width(), 1200);
  // The file from the first case, whose name was typed without an ending.
  QImage saved(QString::fromStdString(base + ".png"));
  EXPECT_EQ(saved.size(), ChartPng(*w.app).size());
  w.Shot("band-20m-de");
  if (const char* shots = std::getenv("KORVEX_SHOTS")) {
    // Overwrites, because copy_file would otherwise throw when the folder still holds the pictures
    // of an earlier run.
    std::filesystem::copy_file(
        base + ".png", std::string(shots) + "/saved.png",
        std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(
        base + ".SVG", std::string(shots) + "/saved.svg",
        std::filesystem::copy_options::overwrite_existing);
  }
}

TEST(ChartImage, AFailedSaveWarnsAndLeavesTheOldFile) {
  SweptWindow w;
  test::TempDir dir;
  // The folder "none" is never made, so the file cannot be created.
  const std::string missing = (dir.path() / "none" / "chart.png").string();
  w.dialogs.fileAnswers.push_back(missing);
  w.Action("mnuSaveImage")->trigger();
  ASSERT_EQ(w.dialogs.messages.size(), 1u);
  EXPECT_EQ(w.dialogs.messages[0].title, "Warning");
  EXPECT_EQ(w.dialogs.messages[0].icon, MsgIcon::Exclamation);
  // The message has to name the file, so the user can tell which save failed.
  EXPECT_NE(w.dialogs.messages[0].text.find(missing), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(missing));
  // Cancelled: nothing written, nothing said.
  w.dialogs.messages.clear();
  w.dialogs.fileAnswers.push_back(std::nullopt);
  w.Action("mnuSaveImage")->trigger();
  EXPECT_TRUE(w.dialogs.messages.empty());
}

TEST(ChartImage, CtrlCCopiesTheChartUnlessATextBoxHasTheFocus) {
  SweptWindow w;
  MainForm& f = w.Form();
  QClipboard* clip = QApplication::clipboard();
  auto* start = qobject_cast<QLineEdit*>(w.view->WidgetFor(f.txtStart));
  w.view->activateWindow();
  // Ctrl+C belongs to the text box while it has the focus: the selected text is copied, and the
  // window's own shortcut must not put a picture in its place.
  start->setFocus();
  start->selectAll();
  // Emptied first, so that something left on the clipboard cannot pass for the result.
  clip->clear();
  QTest::keyClick(start, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(clip->image().isNull());
  EXPECT_EQ(clip->text(), start->text());

  // With the focus on the chart the same keys now reach the picture command.
  w.chart->setFocus();
  QTest::keyClick(w.chart, Qt::Key_C, Qt::ControlModifier);
  const QImage copied = clip->image();
  EXPECT_GE(copied.width(), 1200);
  EXPECT_EQ(copied.size(), ChartPng(*w.app).size());
}

// One readable file and what its first point must give. The name's ending selects the format;
// transmission is the mode passed in, while reflection is what the data must turn out to be.
struct Read {
  const char* name;
  const char* text;
  bool transmission;
  // In Hz and dB, whatever unit and number form the file uses.
  double freq, level;  // the first point
  bool reflection;
};

TEST(References, TouchstoneFormsUnitsAndTheTwoPortsS21) {
  // A magnitude of 0.5 is about -6.02 dB. The RI case gives the same level: 0.3 and -0.4 have the
  // magnitude sqrt(0.09 + 0.16) = 0.5.
  const double half = 20 * std::log10(0.5);
  // Without an option line Touchstone means GHz and MA, so 0.014 is 14 MHz. A two-port line holds
  // S11, S21, S12, S22: the same numbers give -3 dB in transmission and -20 dB in reflection, also
  // when the line is broken in two. The CSV's return loss of 6.02 is positive and becomes a level
  // of -6.02.
  for (const Read& c : {
           Read{"a.s1p", "! comment\n# MHz S MA R 50\n14 0.5 0\n15 1 0\n",
                false, 14e6, half, true},
           Read{"a.S1P", "# kHz S DB R 50\n14000 -10 30 ! tail\n", false, 14e6,
                -10, true},
           Read{"a.s1p", "# Hz S RI R 50\n1e6 0.3 -0.4\n", false, 1e6, half,
                true},
           Read{"a.s1p", "0.014 0.5 0\n", false, 14e6, half, true},  // GHz, MA
           Read{"a.s2p", "# MHz S DB R 50\n14 -20 0 -3 10 -3 10 -25 0\n", true,
                14e6, -3, false},
           Read{"a.s2p", "# MHz S DB R 50\n14 -20 0\n -3 10 -3 10 -25 0\n",
                false, 14e6, -20, true},
           Read{"b.csv",
                "\"Frequency(Hz)\",\"Return Loss(dB)\",\"Phase(deg)\"\r\n"
                "14000000,6.02,-.5\r\n1.5E+07,.25,3\r\n14000000,15000000\r\n",
                false, 14e6, -6.02, true},
       }) {
    SCOPED_TRACE(c.text);
    ReferenceData d;
    std::string reason;
    ASSERT_TRUE(ReadReference(c.name, c.text, c.transmission, d, reason))
        << reason;
    EXPECT_DOUBLE_EQ(d.freq[0], c.freq);
    EXPECT_NEAR(d.level[0], c.level, 1e-9);
    EXPECT_EQ(d.reflection, c.reflection);
  }
  // Refused files, among them Z parameters, a decimal comma, a missing angle, a file without data
  // and an unknown ending. Each must give a reason and leave no points behind.
  for (auto [name, text] :
       {std::pair{"a.s1p", "# MHz Z MA R 50\n14 0.5 0\n"},
        std::pair{"a.s1p", "# MHz S MA R 50\n14 0,5 0\n"},
        std::pair{"a.s1p", "# MHz S MA R 50\n14 0.5\n"},
        std::pair{"a.s1p", "[Version] 2.0\n"}, std::pair{"a.s1p", "! none\n"},
        std::pair{"a.csv", "1,2\r\nx,y,z\r\n"}, std::pair{"a.txt", "1 2 3"}}) {
    ReferenceData d;
    std::string reason;
    EXPECT_FALSE(ReadReference(name, text, false, d, reason)) << text;
    EXPECT_FALSE(reason.empty()) << text;
    EXPECT_TRUE(d.freq.empty());
  }
}

// The reference's dashed segments of one pattern, by pen colour.
std::vector<Segment> RefSegments(const MainForm& f, int k, int32_t colour) {
  std::vector<Segment> out;
  // Pattern and colour must both match; k is the reference's place in the list, which selects its
  // dash.
  for (const Segment& s : f.picGraph1.drawing)
    if (s.dashed && s.pattern == kDashReference + k && s.color == colour)
      out.push_back(s);
  return out;
}

TEST(References, OurOwnExportsComeBackOnTheLiveTracesAndStayUntilCleared) {
  SweptWindow w;
  MainForm& f = w.Form();
  test::TempDir dir;
  const ChartView v = ViewOf(*w.app);
  EXPECT_FALSE(w.Action("mnuClearRefs")->isEnabled());
  int k = 0;
  for (auto [save, file] : {std::pair{"mnuSaveCsv", "sweep.csv"},
                            std::pair{"mnuSaveS1p", "sweep.s1p"}}) {
    SCOPED_TRACE(file);
    const std::string path = (dir.path() / file).string();
    // The path is queued twice: the save takes the first answer, and opening the reference takes
    // the second.
    w.dialogs.fileAnswers.push_back(path);
    w.Action(save)->trigger();  // holds the sweep
    w.dialogs.fileAnswers.push_back(path);
    w.Action("mnuOpenRef")->trigger();
    // gtest evaluates the streamed part only when the assertion fails, so messages[0] is not
    // touched while the list is empty.
    ASSERT_TRUE(w.dialogs.messages.empty()) << w.dialogs.messages[0].text;
    ASSERT_EQ(w.app->chart.references.size(), static_cast<size_t>(k + 1));
    EXPECT_EQ(w.app->chart.references[k].name, file);
    // Drawn at once, on Hold, in the reference's own colour: its level
    // chain, each point where the live trace has it, then its SWR chain.
    const std::vector<Segment> ref = RefSegments(f, k, v.kept.references[k]);
    // Both chains share pen and colour, so the join tells them apart: within a chain each segment
    // starts where the one before ended, and the first that does not begins the SWR chain.
    size_t swrFrom = 1;
    while (swrFrom < ref.size() && ref[swrFrom].x1 == ref[swrFrom - 1].x2 &&
           ref[swrFrom].y1 == ref[swrFrom - 1].y2)
      ++swrFrom;
    const std::vector<Segment> rl(ref.begin(), ref.begin() + swrFrom);
    ASSERT_GT(rl.size(), 400u);
    std::vector<std::pair<float, float>> live;
    for (const Segment& s : f.picGraph1.drawing)
      if (!s.dashed && s.color == v.rlColour) live.push_back({s.x2, s.y2});
    // Near rather than equal, because the reference's values have been through a text file. Every
    // 50th segment must have a live end point within 0.5 across and 1.5 down.
    for (size_t i = 0; i < rl.size(); i += 50) {
      const auto near = std::find_if(live.begin(), live.end(), [&](auto p) {
        return std::abs(p.first - rl[i].x2) < 0.5f &&
               std::abs(p.second - rl[i].y2) < 1.5f;
      });
      EXPECT_NE(near, live.end()) << "segment " << i;
    }
    // What is left after the level chain is the SWR chain, of about the same length.
    EXPECT_GT(ref.size() - rl.size(), 400u);
    // The newest reference comes last in the legend, with its file name as the text.
    const std::vector<LegendEntry> legend = OverlayOf(*w.app).legend;
    EXPECT_EQ(legend.back().text, file);
    EXPECT_EQ(legend.back().pattern, kDashReference + k);
    EXPECT_EQ(legend.back().colour, v.kept.references[k]);
    ++k;
  }
  EXPECT_TRUE(w.Action("mnuClearRefs")->isEnabled());
  w.Click(f.cmdMemory);
  w.Ticks(1);
  // The legend's samples show each kept trace's colour: the two memory
  // lines and the references, each apart from the live ones'.
  {
    const ChartOverlay o = OverlayOf(*w.app);
    // SWR and return loss live, the same two from memory, and the two references.
    ASSERT_EQ(o.legend.size(), 6u);
    const std::vector<int32_t> want = {
        v.swrColour,   v.rlColour,           v.kept.memory,
        v.kept.memory, v.kept.references[0], v.kept.references[1]};
    const QImage shot = w.ChartImage();
    const QFontMetricsF fm(w.chart->font());
    const QRectF box =
        LegendBox(o, fm, w.chart->Scale(), QSizeF(w.chart->size()));
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(o.legend[i].text);
      EXPECT_EQ(o.legend[i].colour, want[i]);
      // The middle of row i, below a margin of 4: with a line height of 16, row 2 lies 4 + 16 *
      // 2.5 = 44 pixels under the top of the box.
      const int y = qRound(box.top() + 4 + fm.height() * (i + 0.5));
      int seen = 0;
      // Looks along 36 pixels at the left of the row, where the sample line is. A dashed sample
      // has gaps, so a few pixels of the exact colour are enough.
      for (int x = qRound(box.left()) + 4; x < qRound(box.left()) + 40; ++x)
        seen += shot.pixelColor(x, y) == w.Colour(want[i]);
      EXPECT_GT(seen, 3);
    }
  }
  w.Shot("references-memory");

  // A new sweep over other limits keeps them; none of their points inside
  // is said in the legend, and nothing of them is drawn.
  w.Click(f.chkHold);
  // 40 to 60 MHz does not touch the 1 to 30 MHz over which both references were saved.
  f.txtStart.caption = "40";
  f.txtStop.caption = "60";
  w.Ticks(3);
  ASSERT_EQ(w.app->chart.references.size(), 2u);
  EXPECT_TRUE(RefSegments(f, 0, v.kept.references[0]).empty());
  EXPECT_TRUE(Has(Texts(OverlayOf(*w.app).legend),
                  "sweep.csv (no point in this sweep)"));

  // A file that cannot be read: the Warning with the reason; nothing held
  // changes. A fifth reference is refused alike.
  for (const std::string& name :
       {(dir.path() / "missing.s1p").string(),
        dir.Write("bad.s1p", "# MHz S MA R 50\n14 zero 0\n")}) {
    // Cleared on each turn, so the single message expected below belongs to this file.
    w.dialogs.messages.clear();
    w.dialogs.fileAnswers.push_back(name);
    w.Action("mnuOpenRef")->trigger();
    ASSERT_EQ(w.dialogs.messages.size(), 1u);
    EXPECT_EQ(w.dialogs.messages[0].title, "Warning");
    EXPECT_NE(w.dialogs.messages[0].text.find(name), std::string::npos);
    EXPECT_EQ(w.app->chart.references.size(), 2u);
  }
  const std::string good = dir.Write("one.s1p", "# MHz S MA R 50\n50 0.5 0\n");
  // Two references are held already: the first two tries fill the four places and the third is
  // refused. The messages are cleared before each try, so the one left at the end is that refusal.
  for (int n = 0; n < 3; ++n) {
    w.dialogs.messages.clear();
    w.dialogs.fileAnswers.push_back(good);
    w.Action("mnuOpenRef")->trigger();
  }
  EXPECT_EQ(w.app->chart.references.size(), 4u);
  EXPECT_EQ(w.dialogs.messages.size(), 1u);

  w.Action("mnuClearRefs")->trigger();
  EXPECT_TRUE(w.app->chart.references.empty());
  EXPECT_FALSE(w.Action("mnuClearRefs")->isEnabled());
  // No tick runs after the command, so clearing must itself take the references' lines off the
  // chart.
  for (const Segment& s : f.picGraph1.drawing)
    EXPECT_FALSE(s.dashed && s.pattern >= kDashReference);
}

// In Transmission mode a two-port gives its S21, drawn as a level only: no
// SWR can be had from a transmission.
TEST(References, ATwoPortInTransmissionModeGivesItsS21) {
  SweptWindow w;
  MainForm& f = w.Form();
  QAction* mode = w.view->Toolbar()->findChild<QAction*>("Transmission");
  ASSERT_NE(mode, nullptr);
  // A click on the toolbar's button for the action, the way a user changes the mode.
  QTest::mouseClick(w.view->Toolbar()->widgetForAction(mode), Qt::LeftButton);
  w.Ticks(3);
  ASSERT_EQ(w.app->modeState.mode, Mode::Transmission);
  // The SWR trace is switched on so that finding no SWR chain below is due to the data and not to
  // the switch.
  SetCheck(f.chkSWR, 1);
  test::TempDir dir;
  // Two points, at 5 and 6 MHz, with S21 of -3 and -4 dB; the S11 of -20 dB would show at once if
  // the wrong column were read.
  w.dialogs.fileAnswers.push_back(
      dir.Write("filter.s2p",
                "# MHz S DB R 50\n5 -20 0 -3 10 -3 10 -25 0\n"
                "6 -20 0 -4 10 -4 10 -25 0\n"));
  w.Action("mnuOpenRef")->trigger();
  ASSERT_TRUE(w.dialogs.messages.empty()) << w.dialogs.messages[0].text;
  ASSERT_EQ(w.app->chart.references.size(), 1u);
  const ReferenceTrace& ref = w.app->chart.references[0];
  EXPECT_FALSE(ref.reflection);
  ASSERT_EQ(ref.level.size(), 2u);  // through the complex value: near
  EXPECT_NEAR(ref.level[0], -3, 1e-12);
  EXPECT_NEAR(ref.level[1], -4, 1e-12);
  w.Ticks(1);
  const ChartView v = ViewOf(*w.app);
  // Its one segment is the level: no SWR chain beside it.
  const std::vector<Segment> level = RefSegments(f, 0, v.kept.references[0]);
  // Two points make one segment, so an SWR chain in the same pen would show up as a second.
  ASSERT_EQ(level.size(), 1u);
  EXPECT_FLOAT_EQ(level[0].y1, static_cast<float>(LevelY(v, -3)));
}

}  // namespace
}  // namespace kx
