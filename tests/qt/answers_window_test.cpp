// SPDX-License-Identifier: GPL-3.0-or-later
// The answers' frames and the averaging progress in the real window: each
// box holds its widest value, and nothing on show lies over them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include "app/form_load.h"
#include "app/mode_select.h"
#include "fakes.h"
#include "model/app.h"
#include "qt/form_view.h"
#include "qt/look.h"
#include "qt_app.h"

namespace kx {
namespace {

// Puts long values into the boxes of the antenna and filter frames of a real FormView and measures
// the result in pixels. The test decides which frame is visible before each call of Check; Check
// then turns on lblAverage, syncs the view, and compares text widths with widget widths and widget
// rectangles with each other. Both calls share one view and one form, so the antenna frame is
// hidden again before the filter frame takes its turn.
struct Widest {
  Control& box;
  const char* text;
};

void Check(FormView& view, MainForm& f, Control& frameControl,
           std::initializer_list<Widest> widest) {
  // This changes the form's model only; view.Sync() below carries the captions to the widgets, so
  // measuring before it would read old text.
  for (const Widest& x : widest) x.box.caption = x.text;
  f.lblAverage.caption = "Average 16/16";
  f.lblAverage.visible = true;
  view.Sync();
  QWidget* frame = view.WidgetFor(frameControl);
  ASSERT_NE(frame, nullptr);
  ASSERT_FALSE(frame->isHidden()) << frameControl.name;
  // Inside the client area, whose bottom edge it lies on.
  QWidget* client = view.centralWidget();
  EXPECT_TRUE(client->rect().contains(frame->geometry()));
  for (const Widest& x : widest) {
    auto* e = static_cast<QLineEdit*>(view.WidgetFor(x.box));
    const int fw = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // Room for text is the width less the style's frame on both sides and 4 more pixels: a 100 px
    // box with a 2 px frame leaves 92.
    const int room = e->width() - 2 * fw - 4;
    EXPECT_LE(QFontMetrics(e->font()).horizontalAdvance(e->text()), room)
        << x.box.name << " " << x.text;
  }
  for (Control* c : f.all) {
    if (c->parent != &frameControl || c->kind != Kind::Label) continue;
    auto* l = static_cast<QLabel*>(view.WidgetFor(*c));
    EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->width())
        << c->name;
  }
  auto* avg = static_cast<QLabel*>(view.WidgetFor(f.lblAverage));
  EXPECT_LE(QFontMetrics(avg->font()).horizontalAdvance(avg->text()),
            avg->width());
  for (QWidget* mine : {frame, static_cast<QWidget*>(avg)})
    for (Control* c : f.all) {
      QWidget* other = view.WidgetFor(*c);
      if (!other || other == mine || c->kind == Kind::Line) continue;
      // geometry() is relative to the parent, so only siblings compare. isHidden() reads the
      // widget's own flag, which works although this window is never shown; isVisible() would be
      // false throughout.
      if (other->parentWidget() != mine->parentWidget() || other->isHidden())
        continue;
      EXPECT_FALSE(other->geometry().intersects(mine->geometry()))
          << c->name << " over " << mine->objectName().toStdString();
    }
}

TEST(AnswersWindow, FramesHoldTheirWidestValuesAndOverlapNothing) {
  test::EnsureQtApp();
  ApplyLook();
  test::Rig rig;
  App& app = *rig;
  FormLoad(app);
  FormView view(app);
  MainForm& f = app.form;

  SetCheck(f.chkMinSWR, 1);
  f.fraMinSWR.visible = true;
  f.fraAntenna.visible = true;
  Check(view, f, f.fraAntenna,
        {{f.txtSwr2Lo, "2,880,000,000"},
         {f.txtSwr2Hi, "2,880,000,000"},
         {f.txtSwr2Bw, "2,879,000,000"},
         {f.txtSwr15Lo, "2,880,000,000"},
         {f.txtSwr15Hi, "2,880,000,000"},
         {f.txtSwr15Bw, "2,879,000,000"},
         {f.txtResF, "2,880,000,000"},
         {f.txtResR, "9999.9 \u03a9"}});

  SelectMode(app, "Transmission");
  f.fraAntenna.visible = false;
  f.fraFilter.visible = true;
  Check(view, f, f.fraFilter,
        {{f.txtFilIL, "-100.00 dB"},
         {f.txtFilF0, "2,880,000,000"},
         {f.txtFilBw3, "2,879,000,000"},
         {f.txtFilBw6, "2,879,000,000"},
         {f.txtFilSF, "999.99"}});
}

}  // namespace
}  // namespace kx
