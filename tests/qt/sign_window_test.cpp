// SPDX-License-Identifier: GPL-3.0-or-later
// The sign check as a user runs it in the real window: the button, the
// dialog's steps, the virtual series capacitor from its menu, then the
// Smith chart (a rendered image whose trace passes where the load lies) and
// the matching networks.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "app/form_load.h"
#include "app/handlers.h"
#include "chart/smith.h"
#include "fakes.h"
#include "measure/analyser.h"
#include "model/app.h"
#include "platform/system_locale.h"
#include "qt/colours.h"
#include "qt/dialog_view.h"
#include "qt/form_view.h"
#include "qt/look.h"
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
};

// Where the canvas paints a reflection coefficient, in its pixels.
QPointF PixelOf(const SmithCanvas& canvas, const Control& pic,
                std::complex<double> g) {
  float x, y;
  SmithPlace(pic, g, x, y);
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
  auto* help = w.In<QLabel>(smith, app.smithForm.lblSmithHelp);
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->text().contains("Sign check\u2026"))
      << help->text().toStdString();
  w.Shot(smith, "smith_empty");

  // The dialog from the Reflection mode's button.
  w.Click(w.view->WidgetFor(app.form.cmdSignCheck));
  DialogView* dlg = w.view->SignView();
  ASSERT_TRUE(dlg->isVisible());
  auto* box = w.In<QLineEdit>(dlg, app.signForm.txtSignC);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "100");
  auto* result = w.In<QLabel>(dlg, app.signForm.lblSignResult);
  auto* measureB = w.In<QPushButton>(dlg, app.signForm.cmdSignB);
  EXPECT_FALSE(measureB->isEnabled());
  w.Click(w.In(dlg, app.signForm.cmdSignA));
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
  ASSERT_TRUE(app.signedSweep.Held());
  w.Cycle();
  auto* heading = qobject_cast<QLabel*>(w.view->WidgetFor(app.form.lblMkrXS));
  EXPECT_EQ(heading->text(), "Xs (checked)");
  EXPECT_LE(heading->fontMetrics().horizontalAdvance(heading->text()),
            heading->width());
  w.Shot(w.view.get(), "main_checked");

  // The trace passes where the load lies, at this size and a larger one.
  sim::RfModel truth = w.serial.firmware().analyser().model();
  truth.SetSeriesC(0);
  const SignedSweep& s = app.signedSweep;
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
      const QPointF px = PixelOf(*canvas, app.smithForm.picSmith,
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
  const QPointF at =
      PixelOf(*canvas, app.smithForm.picSmith, GammaOfZ(p->r, p->x, 50));
  QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &move);
  auto* readout = w.In<QLabel>(smith, app.smithForm.lblSmithReadout);
  EXPECT_TRUE(readout->text().contains("MHz")) << readout->text().toStdString();
  EXPECT_TRUE(readout->text().contains("SWR"));

  // Matching networks for marker 1.
  auto* head = w.In<QLabel>(smith, app.smithForm.lblMatchHead);
  auto* first = w.In<QLabel>(smith, app.smithForm.lblMatch[0]);
  EXPECT_TRUE(head->text().startsWith("At ")) << head->text().toStdString();
  EXPECT_TRUE(first->text().contains("pF") || first->text().contains("uH"))
      << first->text().toStdString();

  // Closing the window is the model's: the menu opens it again.
  smith->close();
  EXPECT_FALSE(app.smithForm.visible);
  w.Trigger("mnuSmith");
  EXPECT_TRUE(smith->isVisible());
}

}  // namespace
}  // namespace kx
