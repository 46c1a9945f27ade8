// SPDX-License-Identifier: GPL-3.0-or-later
// The sign check as a user runs it in the real window: the button, the
// dialog's steps, the virtual series capacitor from its menu, then the
// Smith chart (a rendered image whose trace passes where the load lies) and
// the matching networks.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <cstdlib>
#include <tuple>

#include "app/form_load.h"
#include "app/handlers.h"
#include "app/window_link.h"
#include "chart/smith.h"
#include "chart/tdr_chart.h"
#include "core/numbers.h"
#include "fakes.h"
#include "measure/time_domain.h"
#include "model/app.h"
#include "platform/system_locale.h"
#include "qt/colours.h"
#include "qt/dialog_view.h"
#include "qt/form_view.h"
#include "qt/look.h"
#include "qt/tdr_view.h"
#include "qt_app.h"
#include "sim/rf_model.h"
#include "sim/sim_switch.h"
#include "sim/virtual_serial.h"

namespace kx {
namespace {

struct SignWindow {
  Settings s = test::WorkingSettings();
  test::VirtualClock clock;
  test::RecordingPort lpt;
  test::ScriptedDialogs dialogs;
  sim::VirtualSerial serial{s, sim::SimConfig{}, clock};
  sim::SimSwitch simSwitch;
  App app{Ports{&lpt, &serial, &clock, &dialogs, Locale{}, &simSwitch}};
  std::unique_ptr<FormView> view;

  SignWindow() {
    test::EnsureQtApp();
    ApplyLook();
    simSwitch.Attach(serial.firmware().analyser());
    app.settings = s;
    app.limits.SweepStart = app.limits.FullStart = 1000000;
    app.limits.SweepStop = app.limits.FullStop = 30000000;
    WireHandlers(app);
    FormLoad(app);
    view = std::make_unique<FormView>(app);
    view->show();
    view->RunTick();
  }
  // A whole sweep cycle: a tick, then one tick per look at the reply.
  void Cycle() {
    view->RunTick();
    while (Link(app).SweepUnderWay() || Link(app).Busy()) {
      clock.SleepMs(10);
      view->RunTick();
    }
  }
  template <class W = QWidget>
  W* In(DialogView* d, const Control& c) {
    return qobject_cast<W*>(d->WidgetFor(c));
  }
  void Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton);
  }
  void Trigger(const char* action) {
    auto* a = view->findChild<QAction*>(action);
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
  }
  void Shot(QWidget* w, const char* name) {
    if (const char* dir = std::getenv("KORVEX_SHOTS"))
      w->grab().save(QString(dir) + "/" + name + ".png");
  }
  // The sweep runs and the check is made, through the window; then the
  // Smith chart is opened.
  void SignedAndShown() {
    Click(view->WidgetFor(app.form.chkHold));
    Cycle();
    Click(view->WidgetFor(app.form.cmdSignCheck));
    DialogView* dlg = view->SignView();
    Click(In(dlg, app.windows.signForm.cmdSignA));
    Cycle();
    Trigger("mnuSimSeriesC");
    Click(In(dlg, app.windows.signForm.cmdSignB));
    Cycle();
    Trigger("mnuSimSeriesC");
    dlg->close();
    ASSERT_TRUE(app.signCheck.signedSweep.Held());
    Trigger("mnuSmith");
    Cycle();
    QApplication::processEvents();
  }
};

// Where the canvas paints a reflection coefficient, in its pixels.
QPointF PixelOf(const SmithCanvas& canvas, const Control& pic,
                std::complex<double> g, const SmithZoom& zoom = {}) {
  float x, y;
  SmithPlace(pic, g, x, y, zoom);
  const double s =
      std::min(canvas.width() / pic.width, canvas.height() / pic.height);
  const QPointF o((canvas.width() - pic.width * s) / 2,
                  (canvas.height() - pic.height * s) / 2);
  return o + QPointF(x * s, y * s);
}

// Whether a colour near `want` lies within r pixels of p.
bool ColourNear(const QImage& img, QPointF p, QColor want, int r) {
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      const QPoint q(qRound(p.x()) + dx, qRound(p.y()) + dy);
      if (!img.rect().contains(q)) continue;
      const QColor c = img.pixelColor(q);
      if (std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
              std::abs(c.blue() - want.blue()) <
          90)
        return true;
    }
  return false;
}

int ColourCount(const QImage& img, QColor want) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) == want) ++n;
  return n;
}

TEST(SignWindow, GuidedCheckThenSmithChartAndMatchingThroughTheWindow) {
  SignWindow w;
  App& app = w.app;
  // The sweep runs.
  w.Click(w.view->WidgetFor(app.form.chkHold));
  w.Cycle();
  ASSERT_TRUE(app.sweep && app.sweep->Any());

  // The Smith chart before any check: the grid and how to make a trace.
  w.Trigger("mnuSmith");
  DialogView* smith = w.view->SmithView();
  ASSERT_TRUE(smith->isVisible());
  SmithCanvas* canvas = smith->Canvas();
  const QColor trace = ToQColor(App::Colour(app.settings.colorS3), {});
  QApplication::processEvents();
  EXPECT_EQ(ColourCount(canvas->grab().toImage(), trace), 0);
  auto* help = w.In<QLabel>(smith, app.windows.smithForm.lblSmithHelp);
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->text().contains("Sign check\u2026"))
      << help->text().toStdString();
  w.Shot(smith, "smith_empty");

  // The dialog from the Reflection mode's button.
  w.Click(w.view->WidgetFor(app.form.cmdSignCheck));
  DialogView* dlg = w.view->SignView();
  ASSERT_TRUE(dlg->isVisible());
  auto* box = w.In<QLineEdit>(dlg, app.windows.signForm.txtSignC);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "100");
  auto* result = w.In<QLabel>(dlg, app.windows.signForm.lblSignResult);
  auto* measureB = w.In<QPushButton>(dlg, app.windows.signForm.cmdSignB);
  EXPECT_FALSE(measureB->isEnabled());
  w.Click(w.In(dlg, app.windows.signForm.cmdSignA));
  w.Cycle();
  EXPECT_TRUE(result->text().startsWith("A measured."))
      << result->text().toStdString();
  EXPECT_TRUE(measureB->isEnabled());
  w.Trigger("mnuSimSeriesC");
  ASSERT_TRUE(w.simSwitch.SeriesCapacitorIn());
  w.Click(measureB);
  w.Cycle();
  EXPECT_TRUE(result->text().contains("points sure"))
      << result->text().toStdString();
  w.Shot(dlg, "sign_dialog");
  w.Trigger("mnuSimSeriesC");
  ASSERT_TRUE(app.signCheck.signedSweep.Held());
  w.Cycle();
  auto* heading = qobject_cast<QLabel*>(w.view->WidgetFor(app.form.lblMkrXS));
  EXPECT_EQ(heading->text(), "Xs (checked)");
  EXPECT_LE(heading->fontMetrics().horizontalAdvance(heading->text()),
            heading->width());
  w.Shot(w.view.get(), "main_checked");

  // The trace passes where the load lies, at this size and a larger one.
  sim::RfModel truth = w.serial.firmware().analyser().model();
  truth.SetSeriesC(0);
  const SignedSweep& s = app.signCheck.signedSweep;
  for (double grow : {1.0, 1.4}) {
    SCOPED_TRACE(grow);
    smith->resize(smith->size() * grow);
    QApplication::processEvents();
    const QImage img = canvas->grab().toImage();
    int checked = 0, missed = 0;
    for (long i = 5; i <= s.champ; i += 15) {
      const SignedPoint* p = s.At(i);
      if (!p || p->state != SignState::Sure) continue;
      const sim::Complex z = truth.Impedance(p->freq);
      const QPointF px = PixelOf(*canvas, app.windows.smithForm.picSmith,
                                 GammaOfZ(z.real(), z.imag(), 50));
      ++checked;
      if (!ColourNear(img, px, trace, 3)) ++missed;
    }
    EXPECT_GT(checked, 20);
    EXPECT_EQ(missed, 0);
  }
  w.Shot(smith, "smith_checked");

  // The point under the mouse.
  const SignedPoint* p = s.At(200);
  ASSERT_NE(p, nullptr);
  const QPointF at = PixelOf(*canvas, app.windows.smithForm.picSmith,
                             GammaOfZ(p->r, p->x, 50));
  QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &move);
  auto* readout = w.In<QLabel>(smith, app.windows.smithForm.lblSmithReadout);
  EXPECT_TRUE(readout->text().contains("MHz")) << readout->text().toStdString();
  EXPECT_TRUE(readout->text().contains("SWR"));

  // Matching networks for marker 1.
  auto* head = w.In<QLabel>(smith, app.windows.smithForm.lblMatchHead);
  auto* first = w.In<QLabel>(smith, app.windows.smithForm.lblMatch[0]);
  EXPECT_TRUE(head->text().startsWith("At ")) << head->text().toStdString();
  EXPECT_TRUE(first->text().contains("pF") || first->text().contains("uH"))
      << first->text().toStdString();

  // Closing the window is the model's: the menu opens it again.
  smith->close();
  EXPECT_FALSE(app.windows.smithForm.visible);
  w.Trigger("mnuSmith");
  EXPECT_TRUE(smith->isVisible());
}

// The boxes of the chart's texts as painted: each inside the chart's frame
// and clear of every other.
void ExpectApart(const SmithCanvas& canvas, bool all) {
  const std::vector<QRectF> boxes = canvas.TextBoxes();
  const QRectF frame = canvas.Frame();
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE("text " + std::to_string(i));
    if (boxes[i].isEmpty()) {
      EXPECT_FALSE(all) << "left out";
      continue;
    }
    EXPECT_TRUE(frame.contains(boxes[i]));
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(boxes[i].intersects(boxes[j]));
  }
}

const PictureText* TextOf(const Control& pic, const std::string& text) {
  for (const PictureText& t : pic.texts)
    if (t.text == text) return &t;
  return nullptr;
}

TEST(SmithWindow, ValuesFrequenciesMarkersAndSwrCirclesShowApart) {
  SignWindow w;
  App& app = w.app;
  w.SignedAndShown();
  SetCheck(app.form.chkMkr2, 1);
  w.Click(w.view->WidgetFor(app.form.chkMinSWR));
  w.Cycle();
  ASSERT_TRUE(app.form.linM3.visible);
  SmithCanvas* canvas = w.view->SmithView()->Canvas();
  const Control& pic = app.windows.smithForm.picSmith;
  const SignedSweep& s = app.signCheck.signedSweep;
  // Every text the chart writes, the trace's ends by their frequencies.
  long first = -1, last = -1;
  for (long i = 0; i <= s.champ; ++i)
    if (s.At(i)) {
      if (first < 0) first = i;
      last = i;
    }
  ASSERT_GE(first, 0);
  const std::string ends[2] = {
      FormatUpTo(s.points[first].freq / 1e6, 2, {}) + " MHz",
      FormatUpTo(s.points[last].freq / 1e6, 2, {}) + " MHz"};
  EXPECT_EQ(ends[1], "30 MHz");
  for (const std::string& text :
       {std::string("M1"), std::string("M2"), std::string("Min SWR"), ends[0],
        ends[1], std::string("2:1"), std::string("1.5:1"), std::string("50"),
        std::string("250"), std::string("+j50"), std::string("-j10")})
    EXPECT_NE(TextOf(pic, text), nullptr) << text;

  // At the window's size and larger, every text shows, none piles up on
  // another or crosses the frame.
  const QSize size = w.view->SmithView()->size();
  for (double grow : {1.0, 1.2, 1.5}) {
    SCOPED_TRACE(grow);
    w.view->SmithView()->resize(size * grow);
    QApplication::processEvents();
    ExpectApart(*canvas, true);
  }
  w.view->SmithView()->resize(size);
  QApplication::processEvents();

  // Each marker is painted on its point, its name in its colour beside it.
  const QImage img = canvas->grab().toImage();
  const std::vector<QRectF> boxes = canvas->TextBoxes();
  const QColor back = ToQColor(pic.backColor, {});
  for (auto [name, point, line] :
       {std::tuple{"M1", app.markers.Mkr1Point, &app.form.linM1},
        std::tuple{"M2", app.markers.Mkr2Point, &app.form.linM2},
        std::tuple{"Min SWR", app.markers.Mkr3Point, &app.form.linM3}}) {
    SCOPED_TRACE(name);
    const SignedPoint* p = s.At(point);
    ASSERT_NE(p, nullptr);
    const QColor colour = ToQColor(line->borderColor, {});
    const QPointF at = PixelOf(*canvas, pic, GammaOfZ(p->r, p->x, s.z0));
    EXPECT_TRUE(ColourNear(img, at, colour, 12));
    const size_t k = static_cast<size_t>(TextOf(pic, name) - pic.texts.data());
    ASSERT_LT(k, boxes.size());
    EXPECT_LT(std::hypot(boxes[k].center().x() - at.x(),
                         boxes[k].center().y() - at.y()),
              boxes[k].width() + 30);
    EXPECT_TRUE(ColourNear(img, boxes[k].center(), ReadableOn(colour, back),
                           static_cast<int>(boxes[k].height() / 2)));
  }
  w.Shot(w.view->SmithView(), "smith_labels");
}

// Pixels outside the chart's frame that are not its background.
int OutsideFrame(const SmithCanvas& canvas, const QImage& img, QColor back) {
  const QRectF frame = canvas.Frame().adjusted(-0.5, -0.5, 0.5, 0.5);
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (!frame.contains(QPointF(x + 0.5, y + 0.5)) &&
          img.pixelColor(x, y) != back)
        ++n;
  return n;
}

void Wheel(SmithCanvas* canvas, QPointF at, int delta) {
  QWheelEvent e(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, delta),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(canvas, &e);
}

TEST(SmithWindow, TheWheelZoomsAboutTheMouseAndADoubleClickShowsItWhole) {
  SignWindow w;
  App& app = w.app;
  w.SignedAndShown();
  SmithCanvas* canvas = w.view->SmithView()->Canvas();
  const Control& pic = app.windows.smithForm.picSmith;
  const SignedSweep& s = app.signCheck.signedSweep;
  const Drawing whole = pic.drawing;
  const std::vector<PictureText> wholeTexts = pic.texts;
  const QColor back = ToQColor(pic.backColor, {});
  const QColor trace = ToQColor(App::Colour(app.settings.colorS3), {});
  // A wide window: the chart's square stands between two bands.
  w.view->SmithView()->resize(w.view->SmithView()->size() * 1.4);
  QApplication::processEvents();
  QImage img = canvas->grab().toImage();
  ASSERT_GT(canvas->width(), canvas->Frame().width() + 20);
  EXPECT_EQ(OutsideFrame(*canvas, img, back), 0);

  // Four notches up over marker 1's point: four times as large, with that
  // point still under the mouse, and nothing painted beyond the frame.
  const SignedPoint* m1 = s.At(app.markers.Mkr1Point);
  ASSERT_NE(m1, nullptr);
  const std::complex<double> g = GammaOfZ(m1->r, m1->x, s.z0);
  const QPointF at = PixelOf(*canvas, pic, g);
  Wheel(canvas, at, 120);
  EXPECT_NEAR(app.windows.smithForm.zoom.scale, std::sqrt(2.0), 1e-9);
  Wheel(canvas, at, 360);
  EXPECT_NEAR(app.windows.smithForm.zoom.scale, 4, 1e-9);
  const SmithZoom zoom = app.windows.smithForm.zoom;
  EXPECT_LT(std::abs(PixelOf(*canvas, pic, g, zoom).x() - at.x()), 1);
  EXPECT_LT(std::abs(PixelOf(*canvas, pic, g, zoom).y() - at.y()), 1);
  QApplication::processEvents();
  img = canvas->grab().toImage();
  EXPECT_EQ(OutsideFrame(*canvas, img, back), 0);
  EXPECT_TRUE(
      ColourNear(img, at, ToQColor(app.form.linM1.borderColor, {}), 16));
  EXPECT_GT(ColourCount(img, trace), 200);
  ExpectApart(*canvas, false);
  EXPECT_NE(TextOf(pic, "M1"), nullptr);
  // The point under the mouse is read afresh, and the window says how to
  // go back.
  auto* readout =
      w.In<QLabel>(w.view->SmithView(), app.windows.smithForm.lblSmithReadout);
  EXPECT_TRUE(readout->text().contains("MHz")) << readout->text().toStdString();
  auto* help =
      w.In<QLabel>(w.view->SmithView(), app.windows.smithForm.lblSmithHelp);
  EXPECT_TRUE(help->text().contains("Zoomed 4 times: a double click"))
      << help->text().toStdString();
  w.Shot(w.view->SmithView(), "smith_zoomed");

  // A double click shows the whole chart again, exactly as before.
  QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, at.toPoint());
  EXPECT_EQ(app.windows.smithForm.zoom, SmithZoom{});
  EXPECT_EQ(pic.drawing, whole);
  EXPECT_EQ(pic.texts, wholeTexts);
  EXPECT_FALSE(help->text().contains("Zoomed"));

  // So does the wheel turned back past the whole chart; it zooms no deeper
  // than 32 times.
  Wheel(canvas, at, 240);
  Wheel(canvas, at, -480);
  EXPECT_EQ(app.windows.smithForm.zoom, SmithZoom{});
  EXPECT_EQ(pic.drawing, whole);
  Wheel(canvas, at, 120 * 20);
  EXPECT_DOUBLE_EQ(app.windows.smithForm.zoom.scale, kSmithMaxZoom);
  QApplication::processEvents();
  EXPECT_EQ(OutsideFrame(*canvas, canvas->grab().toImage(), back), 0);
}

// The time domain window through its widgets: before a check it says what
// is needed and draws nothing; after it, the table, the window function's
// box, a threshold typed and applied with Enter, the span, a click on the
// chart and on a row, each as the model has it.
TEST(TimeDomainWindow, WorkedThroughItsWidgets) {
  SignWindow w;
  App& app = w.app;
  TdrForm& f = app.windows.tdrForm;
  w.Trigger("mnuTdr");
  TdrView* v = w.view->TdrWindow();
  ASSERT_TRUE(v->isVisible());
  SmithCanvas* canvas = v->Canvas();
  const QColor trace = ToQColor(App::Colour(app.settings.colorS2), {});
  QApplication::processEvents();
  EXPECT_EQ(ColourCount(canvas->grab().toImage(), trace), 0);
  auto* help = w.In<QLabel>(v, f.lblTdrHelp);
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->text().contains("Sign check"))
      << help->text().toStdString();
  QTableWidget* table = v->Table();
  EXPECT_EQ(table->rowCount(), 0);

  // The virtual antenna at the end of 10 m of cable, signed.
  w.SignedAndShown();
  w.Cycle();
  QApplication::processEvents();
  EXPECT_GT(ColourCount(canvas->grab().toImage(), trace), 100);
  auto shownCells = [&] {
    std::vector<std::vector<std::string>> out;
    for (int r = 0; r < table->rowCount(); ++r) {
      out.emplace_back();
      for (int c = 0; c < table->columnCount(); ++c)
        out.back().push_back(table->item(r, c)->text().toStdString());
    }
    return out;
  };
  ASSERT_FALSE(f.cells.empty());
  EXPECT_EQ(shownCells(), f.cells);
  // The largest fault is the antenna, 10 m down the line.
  const double res = TdrResolutionM(TdrWindow::Kaiser6, TdrMode::BandPass, 500,
                                    29e6 / 500, 0.66);
  EXPECT_NEAR(ParseDot(f.cells[0][1], Locale{}), 10, res / 2);

  // The window function from its box.
  auto* window = w.In<QComboBox>(v, f.cboTdrWindow);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->count(), 3);
  EXPECT_EQ(window->currentIndex(), 2);
  EXPECT_EQ(window->itemText(1), "Hann");
  window->setFocus();
  QTest::keyClick(window, Qt::Key_Up);
  EXPECT_EQ(f.cboTdrWindow.value, 1);
  auto* resolution = w.In<QLabel>(v, f.lblTdrResolution);
  EXPECT_TRUE(resolution->text().contains("Hann"));

  // A threshold typed is not in use until Enter.
  auto* threshold = w.In<QLineEdit>(v, f.txtTdrThreshold);
  const size_t rows = f.cells.size();
  threshold->setFocus();
  threshold->selectAll();
  QTest::keyClicks(threshold, "-45");
  EXPECT_EQ(f.txtTdrThreshold.caption, "-30");
  EXPECT_EQ(f.cells.size(), rows);
  EXPECT_NE(threshold->palette().color(QPalette::Base),
            QApplication::palette().color(QPalette::Base));
  QTest::keyClick(threshold, Qt::Key_Return);
  EXPECT_EQ(f.txtTdrThreshold.caption, "-45");
  EXPECT_GT(f.cells.size(), rows);
  EXPECT_EQ(shownCells(), f.cells);
  EXPECT_EQ(threshold->palette().color(QPalette::Base),
            QApplication::palette().color(QPalette::Base));
  // Escape puts the text in use back.
  QTest::keyClicks(threshold, "0");
  EXPECT_EQ(threshold->text(), "-450");
  QTest::keyClick(threshold, Qt::Key_Escape);
  EXPECT_EQ(threshold->text(), "-45");
  EXPECT_EQ(f.txtTdrThreshold.caption, "-45");
  EXPECT_EQ(threshold->palette().color(QPalette::Base),
            QApplication::palette().color(QPalette::Base));

  // Up to 20 m; a click at 5 m puts the cursor there.
  auto* span = w.In<QLineEdit>(v, f.txtTdrSpan);
  span->setFocus();
  QTest::keyClicks(span, "20");
  QTest::keyClick(span, Qt::Key_Return);
  EXPECT_EQ(f.txtTdrSpan.caption, "20");
  const TdrPlot plot = TdrPlotOf(f.picTdr);
  const QRectF frame = canvas->Frame();
  const QPointF at(
      frame.left() + frame.width() *
                         (plot.left + (plot.right - plot.left) * 5 / 20) /
                         f.picTdr.width,
      frame.center().y());
  QTest::mouseClick(canvas, Qt::LeftButton, {}, at.toPoint());
  EXPECT_NEAR(f.cursorM, 5, 0.1);
  auto* cursor = w.In<QLabel>(v, f.lblTdrCursor);
  EXPECT_TRUE(cursor->text().startsWith(
      QString::fromStdString("Cursor at " + FormatUpTo(f.cursorM, 2, {}))))
      << cursor->text().toStdString();
  // A row puts it on its fault.
  const QRect row = table->visualRect(table->model()->index(1, 1));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(FormatUpTo(f.cursorM, 2, {}), f.cells[1][1]);
  ExpectApart(*canvas, false);
  // Closing is the model's; the menu opens it again.
  v->close();
  EXPECT_FALSE(f.visible);
  w.Trigger("mnuTdr");
  EXPECT_TRUE(v->isVisible());
}

}  // namespace
}  // namespace kx
