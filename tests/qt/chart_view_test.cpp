// SPDX-License-Identifier: GPL-3.0-or-later
// The chart in a window of any size: the model's twips drawing scaled to the
// widget, clicks and arrow keys mapped back, the window's controls keeping
// their places, traces reduced to the pixel columns without losing a peak,
// and no repaint while nothing changes.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <tuple>

#include "app/form_load.h"
#include "app/marker_readouts.h"
#include "fakes.h"
#include "qt/chart_paint.h"
#include "qt/chart_widget.h"
#include "qt/colours.h"
#include "qt/form_view.h"
#include "qt_app.h"

namespace kx {
namespace {

struct ShownWindow {
  test::Rig rig;
  std::unique_ptr<FormView> view;
  ChartWidget* chart = nullptr;
  ShownWindow() {
    test::EnsureQtApp();
    FormLoad(*rig);
    view = std::make_unique<FormView>(*rig);
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    chart = static_cast<ChartWidget*>(view->WidgetFor(rig->form.picGraph1));
  }
  MainForm& Form() { return rig->form; }
  QWidget* Widget(const Control& c) { return view->WidgetFor(c); }
  // Grows the client area by (dx, dy) pixels beyond its designed size.
  void Grow(int dx, int dy) {
    const QSize designed = view->minimumSize();
    view->resize(designed.width() + dx, designed.height() + dy);
    QApplication::processEvents();
  }
  // The chart's top left in client-area pixels.
  QPoint ChartOrigin() { return chart->geometry().topLeft(); }
};

constexpr int kDx = 411, kDy = 253;

TEST(ChartView, TheChartTakesTheExtraSpaceAndTheRestKeepsItsEdges) {
  ShownWindow w;
  MainForm& f = w.Form();
  const QSize designed = w.view->minimumSize();
  EXPECT_EQ(w.view->centralWidget()->minimumSize(),
            QSize(Px(f.clientWidth), Px(f.clientHeight)));
  EXPECT_EQ(w.chart->size(), QSize(Px(8835), Px(3795)));
  struct Where {
    Control* c;
    QPoint at;
  };
  std::vector<Where> before;
  auto at = [&](const Control& c) {
    return w.Widget(c)->mapTo(w.view.get(), QPoint(0, 0));
  };
  for (Control* c : {&f.chkHold, &f.fraTraceEnable, &f.fraMarkers, &f.lbl0ohm2,
                     &f.lblswr1, &f.lblRL_SWR, &f.txtFileName})
    before.push_back({c, at(*c)});

  w.Grow(kDx, kDy);
  EXPECT_EQ(w.chart->size(), QSize(Px(8835) + kDx, Px(3795) + kDy));
  auto moved = [&](const Control& c) {
    for (const Where& b : before)
      if (b.c == &c) return at(c) - b.at;
    return QPoint(-9999, -9999);
  };
  // The chart's scales: right of it with the right edge, below it with the
  // bottom. The frames below keep their arrangement, centred under the
  // chart, at its foot.
  EXPECT_EQ(moved(f.lblRL_SWR), QPoint(0, kDy));
  EXPECT_EQ(moved(f.lbl0ohm2).x(), kDx);
  for (Control* c :
       {&f.chkHold, &f.fraMarkers, &f.txtFileName, &f.fraTraceEnable})
    EXPECT_EQ(moved(*c), QPoint(kDx / 2, kDy)) << c->name;
  // The scale labels stay on the heights they label: SWR 1.0 a tenth of the
  // chart above its foot, where SWR 0 is.
  const QRect swr1 = w.Widget(f.lblswr1)->geometry();
  const QRect chart = w.chart->geometry();
  const int swrOne = chart.bottom() - chart.height() / 10;
  EXPECT_LE(std::abs(swr1.center().y() - swrOne), 8) << swr1.center().y();
  // A frame below the chart keeps its size; the trace frame stays inside.
  EXPECT_EQ(w.Widget(f.fraTraceEnable)->size(),
            QSize(Px(f.fraTraceEnable.width), Px(f.fraTraceEnable.height)));
  EXPECT_LE(w.Widget(f.fraTraceEnable)->geometry().right(),
            w.view->centralWidget()->width());

  // Back to the designed size, everything is where it was.
  w.view->resize(designed);
  QApplication::processEvents();
  for (const Where& b : before) EXPECT_EQ(at(*b.c), b.at) << b.c->name;
}

TEST(ChartView, ModesKeepTheAddedSizeAndTheGeneratorCoversTheGrownChart) {
  ShownWindow w;
  w.Grow(kDx, kDy);
  auto mode = [&](const char* key) {
    for (QAction* a : w.view->Toolbar()->actions())
      if (a->text() == key) a->trigger();
    QApplication::processEvents();
  };
  mode("Generator");
  EXPECT_EQ(w.view->size(), w.view->minimumSize() + QSize(kDx, kDy));
  const QRect cover = w.Widget(w.Form().fraGEN)
                          ->geometry()
                          .united(w.Widget(w.Form().fraVol)->geometry());
  EXPECT_TRUE(cover.contains(w.chart->geometry().intersected(
      QRect(QPoint(0, 0), w.view->centralWidget()->size()))))
      << cover.width() << "x" << cover.height();
  mode("Reflection");
  EXPECT_EQ(w.view->size(), w.view->minimumSize() + QSize(kDx, kDy));
  EXPECT_EQ(w.chart->size(), QSize(Px(8835) + kDx, Px(3795) + kDy));
}

TEST(ChartView, ClicksAndArrowKeysMapBackThroughTheScale) {
  ShownWindow w;
  App& app = *w.rig;
  MainForm& f = w.Form();
  w.Grow(kDx, kDy);
  const int width = w.chart->width();
  const double twipsPerPixel = f.picGraph1.width / width;

  // Left at three quarters of the grown chart: marker 1 on point 375 of 500.
  const int px = width * 3 / 4;
  QTest::mouseClick(w.chart, Qt::LeftButton, {}, QPoint(px, 40));
  EXPECT_NEAR(f.linM1.x1, px * twipsPerPixel, 1e-3);
  MarkerIndexes(app);
  EXPECT_NEAR(app.markers.Mkr1Point, 375, 1);
  // Right at one tenth: marker 2, switched on.
  QTest::mouseClick(w.chart, Qt::RightButton, {}, QPoint(width / 10, 40));
  EXPECT_TRUE(f.chkMkr2.Checked());
  MarkerIndexes(app);
  EXPECT_NEAR(app.markers.Mkr2Point, 50, 1);
  // The marker lines are drawn where the clicks were.
  const QImage shot = w.chart->grab().toImage();
  EXPECT_EQ(shot.pixelColor(px, 2), ToQColor(kRed, w.chart->palette()));
  EXPECT_EQ(shot.pixelColor(width / 10, 2),
            ToQColor(kBlue, w.chart->palette()));
  // Its caption beside it, whatever the scale.
  EXPECT_LE(std::abs(w.Widget(f.lblM1)->geometry().right() - px), 2);

  // Arrows step marker 1, Shift+arrows marker 2, one point each.
  const float step = f.picGraph1.width / app.settings.Champ;
  const float m1 = f.linM1.x1, m2 = f.linM2.x1;
  w.chart->setFocus();
  QTest::keyClick(w.chart, Qt::Key_Right);
  EXPECT_FLOAT_EQ(f.linM1.x1, m1 + step);
  QTest::keyClick(w.chart, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_FLOAT_EQ(f.linM2.x1, m2 - step);
  EXPECT_FLOAT_EQ(f.linM1.x1, m1 + step);
}

// On Hold a click that changes what a readout shows (a marker stepped or
// placed, an offset applied, a trace switched) shows in it at once: the
// readout a tick would show next, not the one the last tick showed.
TEST(ChartView, AClicksReadoutShowsWithTheClick) {
  struct Case {
    const char* what;
    std::function<void(ShownWindow&)> click;
    const Control& (*box)(const MainForm&);
    bool colour;  // the box's text colour changes, not its text
  } cases[] = {
      {"marker stepped",
       [](ShownWindow& w) {
         QTest::mouseClick(w.Widget(w.Form().cmdMrk1Up), Qt::LeftButton);
       },
       [](const MainForm& f) -> const Control& { return f.lblMkr1Freq; },
       false},
      {"marker placed",
       [](ShownWindow& w) {
         QTest::mouseClick(w.chart, Qt::LeftButton, {},
                           QPoint(w.chart->width() / 3, 40));
       },
       [](const MainForm& f) -> const Control& { return f.txtMkr1RL; }, false},
      {"offset applied",
       [](ShownWindow& w) {
         auto* e = qobject_cast<QLineEdit*>(w.Widget(w.Form().txtRLoffset));
         e->selectAll();
         QTest::keyClicks(e, "3");
         QTest::keyClick(e, Qt::Key_Return);
       },
       [](const MainForm& f) -> const Control& { return f.txtMkr1RL; }, false},
      {"trace switched",
       [](ShownWindow& w) {
         QTest::mouseClick(w.Widget(w.Form().chkRL), Qt::LeftButton);
       },
       [](const MainForm& f) -> const Control& { return f.txtMkr1RL; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShownWindow w;
    App& app = *w.rig;
    MainForm& f = w.Form();
    ASSERT_TRUE(f.chkHold.Checked());
    for (size_t i = 0; i < Buffers(app).Adc_mag.size(); ++i) {
      Buffers(app).Adc_mag[i] = static_cast<float>(200 + 3 * i % 500);
      Buffers(app).Adc_ph[i] = static_cast<float>(100 + 7 * i % 800);
    }
    test::ShowArrays(app);
    w.view->RunTick();
    const Control& box = c.box(f);
    auto shown = [&] {
      QWidget* widget = w.Widget(box);
      if (c.colour) return widget->palette().color(QPalette::Text).name();
      if (auto* e = qobject_cast<QLineEdit*>(widget)) return e->text();
      return static_cast<QLabel*>(widget)->text();
    };
    const QString before = shown();
    c.click(w);
    const QString clicked = shown();
    EXPECT_NE(clicked, before) << clicked.toStdString();
    w.view->RunTick();
    EXPECT_EQ(shown(), clicked);
  }
}

TEST(ChartView, TheDrawingScalesToTheWidget) {
  ShownWindow w;
  MainForm& f = w.Form();
  w.Grow(kDx, kDy);
  // A level line at 0.4 of the height (off the grid), a vertical one at
  // half the width.
  ClearPicture(f.picGraph1);
  const float W = f.picGraph1.width, H = f.picGraph1.height;
  DrawSegment(f.picGraph1, 0, H * 0.4f, W, H * 0.4f, kRed);
  DrawSegment(f.picGraph1, W / 2, 0, W / 2, H, kBrightGreen);
  w.view->Sync();
  const QImage shot = w.chart->grab().toImage();
  const QPalette& pal = w.chart->palette();
  const int row = static_cast<int>(w.chart->height() * 0.4);
  EXPECT_EQ(shot.pixelColor(w.chart->width() - 3, row), ToQColor(kRed, pal));
  EXPECT_EQ(shot.pixelColor(w.chart->width() / 2, w.chart->height() - 3),
            ToQColor(kBrightGreen, pal));
}

TEST(ChartView, TheAxisUnderTheChartFollowsTheLimitBoxes) {
  ShownWindow w;
  MainForm& f = w.Form();
  for (auto [start, stop, first, last] :
       {std::tuple{"1", "30", "1", "30 MHz"},
        std::tuple{"14", "14.35", "14", "14.35 MHz"}}) {
    f.txtStart.caption = start;
    f.txtStop.caption = stop;
    w.view->RunTick();
    auto text = [&](const Control& c) {
      return static_cast<QLabel*>(w.Widget(c))->text().toStdString();
    };
    EXPECT_EQ(text(f.lblFreq.front()), first);
    EXPECT_EQ(text(f.lblFreq.back()), last);
  }
  // Under the chart, start at its left edge and stop at its right one.
  w.Grow(kDx, kDy);
  const QRect chart = w.chart->geometry();
  const QRect startAt = w.Widget(f.lblFreq.front())->geometry();
  const QRect stopAt = w.Widget(f.lblFreq.back())->geometry();
  EXPECT_EQ(startAt.left(), chart.left());
  EXPECT_EQ(stopAt.right(), chart.right());
  EXPECT_GT(startAt.top(), chart.bottom());
}

// 32766 points on a flat line with one point far off it: every column keeps
// its extremes, so the single point still reaches its height.
TEST(ChartReduction, OnePointAmongThousandsStillDrawn) {
  test::EnsureQtApp();
  constexpr int kPoints = 32766;
  const QSize size(589, 253);
  struct Case {
    int at;
    float y;  // twips
  } cases[] = {{12345, 100}, {20001, 3700}, {kPoints - 1, 150}};
  for (const Case& c : cases) {
    Control pic;
    pic.kind = Kind::Picture;
    pic.width = 8835;
    pic.height = 3795;
    pic.backColor = kBlack;
    const float dx = pic.width / kPoints, flat = 1900;
    float last = flat;
    for (int i = 0; i < kPoints; ++i) {
      const float y = i == c.at ? c.y : flat;
      DrawSegment(pic, dx * i, last, dx * (i + 1), y, kRed);
      last = y;
    }
    TracePicture traces;
    traces.Take(pic);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    traces.Paint(p, pic, size, 1.0, QApplication::palette());
    p.end();
    // Reduced to a few points per column...
    EXPECT_LE(traces.PointCount(), 4u * size.width() + 4);
    // ...and the peak still drawn in its column.
    const ChartScale s = ChartScale::Of(pic, QSizeF(size));
    const QPointF peak = s.ToPixels(dx * (c.at + 1), c.y);
    const int col = std::min(static_cast<int>(peak.x()), size.width() - 1);
    const int row = static_cast<int>(peak.y());
    bool found = false;
    for (int x = std::max(0, col - 1); x <= std::min(col + 1, size.width() - 1);
         ++x)
      for (int y = row - 1; y <= row + 1; ++y)
        if (image.pixelColor(x, y) == QColor(255, 0, 0)) found = true;
    EXPECT_TRUE(found) << "spike at " << c.at << " column " << col << " row "
                       << row;
  }
}

// Whether a new drawing needs a repaint, from the model's clears and
// segments alone.
TEST(ChartReduction, ARepaintIsNeededExactlyWhenTheDrawingChanged) {
  auto draw = [](Control& pic, float y) {
    ClearPicture(pic);
    DrawSegment(pic, 0, y, 100, y, kRed);
    DrawSegment(pic, 100, y, 200, 2 * y, kRed);
  };
  struct Case {
    const char* what;
    std::function<void(Control&)> change;
    bool repaint;
  } cases[] = {
      {"the same sweep drawn again", [&](Control& p) { draw(p, 10); }, false},
      {"another sweep", [&](Control& p) { draw(p, 11); }, true},
      {"another sweep, then it again unseen",
       [&](Control& p) {
         draw(p, 11);
         draw(p, 11);
       },
       true},
      {"a segment added", [](Control& p) { DrawSegment(p, 1, 2, 3, 4, kRed); },
       true},
      {"the same points in another style",
       [](Control& p) {
         ClearPicture(p);
         DrawSegment(p, 0, 10, 100, 10, kRed, true);
         DrawSegment(p, 100, 10, 200, 20, kRed, true);
       },
       true},
      {"cleared", [](Control& p) { ClearPicture(p); }, true},
      {"nothing", [](Control&) {}, false},
  };
  for (const Case& c : cases) {
    Control pic;
    pic.width = 8835;
    pic.height = 3795;
    draw(pic, 10);
    TracePicture traces;
    EXPECT_TRUE(traces.Take(pic));
    c.change(pic);
    EXPECT_EQ(traces.Take(pic), c.repaint) << c.what;
  }
}

class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST(ChartView, OnHoldNothingChangedMeansNoRepaint) {
  ShownWindow w;
  App& app = *w.rig;
  ASSERT_TRUE(w.Form().chkHold.Checked());
  // A sweep held on show (nothing is drawn before one was measured).
  test::ShowArrays(app);
  for (int k = 0; k < 3; ++k) w.view->RunTick();
  QApplication::processEvents();
  PaintCounter counter;
  w.chart->installEventFilter(&counter);
  for (int k = 0; k < 20; ++k) {
    w.view->RunTick();
    QApplication::processEvents();
  }
  EXPECT_EQ(counter.paints, 0);
  ASSERT_FALSE(w.Form().picGraph1.drawing.empty());

  // A new colour for a shown trace is a change: one repaint.
  ASSERT_TRUE(w.Form().chkRL.Checked());
  app.settings.colorS2 = 0x123456;
  w.view->RunTick();
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
}

}  // namespace
}  // namespace kx
