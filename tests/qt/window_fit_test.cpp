// SPDX-License-Identifier: GPL-3.0-or-later
// No clipped or overlapping text anywhere in the window, in every mode and
// panel, with the program's look. Run by ctest at several QT_SCALE_FACTOR
// values and under a decimal-comma locale; it knows no control by name.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <complex>
#include <set>

#include "app/form_load.h"
#include "app/handlers.h"
#include "app/marker_table.h"
#include "app/shutdown.h"
#include "app/take_sweep.h"
#include "app/tdr_window.h"
#include "chart/tdr_chart.h"
#include "core/numbers.h"
#include "fakes.h"
#include "measure/sign_check.h"
#include "measure/time_domain.h"
#include "platform/system_locale.h"
#include "qt/dialog_view.h"
#include "qt/form_view.h"
#include "qt/look.h"
#include "qt/tdr_view.h"
#include "qt_app.h"
#include "readouts/answers.h"
#include "sim/virtual_serial.h"

namespace kx {
namespace {

// A visible text: where its ink lies (in window coordinates) and whether
// the room its widget gives it is enough.
struct Text {
  QWidget* widget;
  QString text;
  QRect ink;
  bool fits;
  int room = 0;  // width available
};

QString Plain(QString s) {
  s.remove(QRegularExpression("&(?!&)"));
  return s;
}

std::optional<Text> TextOf(QWidget* w, QWidget* window) {
  const QFontMetrics fm = w->fontMetrics();
  auto make = [&](const QString& text, const QRect& room,
                  Qt::Alignment align) -> std::optional<Text> {
    if (text.trimmed().isEmpty()) return std::nullopt;
    const int width = fm.horizontalAdvance(text);
    const QRect ink = QStyle::alignedRect(w->layoutDirection(), align,
                                          QSize(width, fm.height()), room);
    const bool fits = width <= room.width() && fm.height() <= room.height();
    return Text{w, text, ink.translated(w->mapTo(window, QPoint(0, 0))), fits,
                room.width()};
  };
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->wordWrap() || l->text().isEmpty()) return std::nullopt;
    return make(l->text(), l->contentsRect(), l->alignment());
  }
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    auto* b = static_cast<QAbstractButton*>(w);
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
    const QRect room = w->style()->subElementRect(
        check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
        &opt, w);
    return make(Plain(b->text()), room, Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (auto* b = qobject_cast<QPushButton*>(w)) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QRect room =
        w->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, w);
    return make(Plain(b->text()), room, Qt::AlignCenter);
  }
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    // The frame and the line edit's own margin of 2 pixels a side; a spin
    // box's edit has no frame of its own.
    const int frame =
        e->hasFrame() ? w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth)
                      : 0;
    const QRect room = e->rect().adjusted(frame + 2, frame, -frame - 2, -frame);
    return make(e->text(), room, e->alignment());
  }
  if (auto* g = qobject_cast<QGroupBox*>(w)) {
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opt.textAlignment = g->alignment();
    const QRect label = w->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                                   QStyle::SC_GroupBoxLabel, w);
    // The title's own rectangle grows with the text: compare with the box.
    auto t = make(Plain(g->title()), label, Qt::AlignLeft | Qt::AlignVCenter);
    if (t) {
      t->fits = label.right() <= g->rect().right() - 4;
      t->room = g->width() - 4 - label.left();
    }
    return t;
  }
  return std::nullopt;
}

// The line controls drawn on `container` (nullptr: the client area), in
// window coordinates.
std::vector<QLineF> Lines(const MainForm& form, const Control* container,
                          QWidget* canvas, QWidget* window) {
  std::vector<QLineF> out;
  const QPointF at = canvas->mapTo(window, QPoint(0, 0));
  for (const Control* c : form.all)
    if (c->kind == Kind::Line && c->visible && c->parent == container)
      out.push_back(
          QLineF(c->x1 / 15.0, c->y1 / 15.0, c->x2 / 15.0, c->y2 / 15.0)
              .translated(at));
  return out;
}

bool Crosses(const QLineF& line, const QRectF& r) {
  // Sample the segment: lines here are horizontal or vertical ticks.
  for (int k = 0; k <= 32; ++k)
    if (r.contains(line.pointAt(k / 32.0))) return true;
  return false;
}

// True when an opaque widget stacked above `w` (a later sibling of it or of
// one of its ancestors) covers `ink`: frames lie over frames by design.
bool Covered(QWidget* w, const QRect& ink, QWidget* window) {
  for (QWidget* at = w; at && at != window; at = at->parentWidget()) {
    QWidget* parent = at->parentWidget();
    if (!parent) break;
    bool above = false;
    for (QObject* o : parent->children()) {
      if (o == at) {
        above = true;
        continue;
      }
      auto* sib = qobject_cast<QWidget*>(o);
      if (!above || !sib || !sib->isVisible() || !sib->autoFillBackground())
        continue;
      const QRect r(sib->mapTo(window, QPoint(0, 0)), sib->size());
      if (r.contains(ink)) return true;
    }
  }
  return false;
}

// The texts of a window that do not fit or overlap; those it shows are
// added to `shown`.
std::vector<std::string> TextProblems(QWidget& window,
                                      std::vector<Text>& shown) {
  std::vector<std::string> out;
  std::vector<Text>& texts = shown;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisible() || w->objectName().isEmpty()) continue;
    auto t = TextOf(w, &window);
    if (!t || Covered(w, t->ink, &window)) continue;
    if (!t->fits)
      out.push_back(
          w->objectName().toStdString() + " \"" + t->text.toStdString() +
          "\" does not fit (" + std::to_string(t->ink.width()) + " x " +
          std::to_string(t->ink.height()) + " in " + std::to_string(t->room) +
          " x " + std::to_string(w->height()) + ")");
    texts.push_back(*t);
  }
  // Texts of one parent must not overlap (frames contain their children).
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const Text &a = texts[i], &b = texts[j];
      if (a.widget->parentWidget() != b.widget->parentWidget()) continue;
      if (a.ink.intersects(b.ink))
        out.push_back(a.widget->objectName().toStdString() + " \"" +
                      a.text.toStdString() + "\" overlaps " +
                      b.widget->objectName().toStdString() + " \"" +
                      b.text.toStdString() + "\"");
    }
  return out;
}

std::vector<std::string> Problems(FormView& view, MainForm& form) {
  std::vector<Text> texts;
  std::vector<std::string> out = TextProblems(view, texts);
  // Nor may a scale's tick or marker line run through a caption.
  QWidget* client = view.centralWidget();
  QWidget* chart = view.WidgetFor(form.picGraph1);
  for (const Text& t : texts) {
    const QWidget* parent = t.widget->parentWidget();
    std::vector<QLineF> lines;
    if (parent == client) lines = Lines(form, nullptr, client, &view);
    if (parent == chart) lines = Lines(form, &form.picGraph1, chart, &view);
    const QRectF ink = QRectF(t.ink).adjusted(0, 1, 0, -1);
    for (const QLineF& l : lines)
      if (Crosses(l, ink))
        out.push_back("a line runs through " +
                      t.widget->objectName().toStdString() + " \"" +
                      t.text.toStdString() + "\"");
  }
  // The toolbar shows every mode without an overflow button.
  for (QToolButton* b : view.Toolbar()->findChildren<QToolButton*>())
    if (b->objectName() == "qt_toolbar_ext_button" && b->isVisible())
      out.push_back("the toolbar hides buttons");
  return out;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

testing::AssertionResult NoProblems(FormView& view, MainForm& form) {
  const auto p = Problems(view, form);
  if (p.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << Join(p);
}

// A box typed into and applied.
void Apply(Control& box, const std::string& text) {
  box.caption = text;
  if (box.click) box.click();
}

struct FitWindow {
  Settings s = test::WorkingSettings();
  test::VirtualClock clock;
  test::RecordingPort lpt;
  test::ScriptedDialogs dialogs;
  sim::VirtualSerial serial{s, sim::SimConfig{}, clock};
  App app{Ports{&lpt, &serial, &clock, &dialogs, SystemLocale()}};
  std::unique_ptr<FormView> view;

  FitWindow() {
    test::EnsureQtApp();
    ApplyLook();
    app.settings = s;
    app.limits.SweepStart = app.limits.FullStart = 100000;
    app.limits.SweepStop = app.limits.FullStop = 60000000;
    WireHandlers(app);
    FormLoad(app);
    view = std::make_unique<FormView>(app);
    view->show();
  }
  void Click(const Control& c) {
    QWidget* w = view->WidgetFor(c);
    ASSERT_NE(w, nullptr) << c.name;
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
  }
  // By the mode's name, whatever language its button speaks.
  void Mode(const QString& mode) {
    QString shown;
    for (QAction* a : view->Toolbar()->actions())
      if (a->objectName() == mode) {
        shown = a->text();
        QTest::mouseClick(view->Toolbar()->widgetForAction(a), Qt::LeftButton);
      }
    EXPECT_TRUE(!shown.isEmpty() && view->windowTitle().endsWith(shown))
        << "not in " << mode.toStdString();
  }
  void Ticks(int n) {
    for (int k = 0; k < n; ++k) view->RunTick();
  }
};

TEST(WindowFit, EveryModeAndPanel) {
  // The run under a decimal-comma locale says so, lest a locale missing on
  // the machine let it pass as a second run with ".".
  const QByteArray decimal = qgetenv("KORVEX_TEST_DECIMAL");
  if (!decimal.isEmpty()) {
    ASSERT_EQ(SystemLocale().decimal, decimal[0]);
  }
  FitWindow w;
  MainForm& f = w.app.form;
  w.Ticks(2);
  EXPECT_TRUE(NoProblems(*w.view, f)) << "at start";
  w.Click(f.chkHold);  // release Hold: live sweeps
  for (const char* mode : {"Reflection", "Cable Loss", "Cable Length", "Xtal",
                           "Transmission", "Generator"}) {
    SCOPED_TRACE(mode);
    w.Mode(mode);
    if (f.chkHold.Checked() && f.chkHold.visible) w.Click(f.chkHold);
    // Both markers and the minimum: every readout, bandwidth and Q.
    // The group delay's scale too (Transmission).
    for (Control* c : {&f.chkMkr2, &f.chkMinSWR, &f.chkGD})
      if (!c->Checked() && c->visible && c->enabled) w.Click(*c);
    w.Ticks(3);
    EXPECT_TRUE(w.dialogs.messages.empty()) << w.dialogs.messages[0].text;
    EXPECT_TRUE(NoProblems(*w.view, f)) << mode;
  }
  w.Mode("Reflection");
  w.Click(f.chkXJ);
  w.Ticks(3);
  EXPECT_TRUE(NoProblems(*w.view, f)) << "Xc/Xl";
  w.Click(f.chk50Ref);
  w.Ticks(1);
  EXPECT_TRUE(NoProblems(*w.view, f)) << "50 ohm";
  // The band panels.
  w.Click(f.chkBands);
  for (Control* band : {&f.optHFband, &f.optVHFband, &f.optUHFband}) {
    w.Click(*band);
    w.Ticks(1);
    EXPECT_TRUE(NoProblems(*w.view, f)) << band->name;
  }
}

// What the status bar says of the sweeps, at its widest (the most bad
// groups two sweeps of 32766 points can have), and while the window closes
// after a reply.
TEST(WindowFit, SweepStatusAtItsWidest) {
  FitWindow w;
  MainForm& f = w.app.form;
  w.Ticks(2);
  w.view->RunHandler(
      [&f] { f.SweepStatus(UnreadableText(2 * int64_t{32767})); });
  EXPECT_TRUE(NoProblems(*w.view, f)) << f.lblSweepStatus.caption;
  // Exit while a reply arrives.
  w.Click(f.chkHold);
  test::CarryRestart(w.app);
  w.Ticks(1);
  ASSERT_TRUE(Link(w.app).SweepUnderWay());
  w.view->RunHandler([&w] { OnExit(w.app); });
  ASSERT_FALSE(w.app.session.ended);
  ASSERT_TRUE(f.lblSweepStatus.visible);
  EXPECT_TRUE(NoProblems(*w.view, f)) << f.lblSweepStatus.caption;
}

// Every word-wrapped label of a window beside the main one shows its whole
// text in its room.
std::vector<std::string> WrappedCut(QWidget* window) {
  std::vector<std::string> out;
  for (QLabel* l : window->findChildren<QLabel*>()) {
    if (!l->isVisible() || !l->wordWrap() || l->text().isEmpty()) continue;
    const QRect room = l->contentsRect();
    if (l->heightForWidth(room.width()) > room.height())
      out.push_back(l->objectName().toStdString() + " \"" +
                    l->text().toStdString() + "\" needs " +
                    std::to_string(l->heightForWidth(room.width())) +
                    " pixels of " + std::to_string(room.height()));
  }
  return out;
}

// The calibration window through a calibration: its standards' states,
// the kit at its widest numbers, and the status at its longest (the
// standards taken anew over a calibration at other limits).
TEST(WindowFit, CalibrationWindowAtItsLongestTexts) {
  FitWindow w;
  MainForm& f = w.app.form;
  CalForm& c = w.app.windows.calForm;
  w.Ticks(2);
  w.Click(f.chkHold);
  for (QAction* a : w.view->findChildren<QAction*>())
    if (a->objectName() == "mnuCalibrate") a->trigger();
  ASSERT_TRUE(w.view->CalView()->isVisible());
  auto click = [&](const Control& b) {
    QWidget* button = w.view->CalView()->WidgetFor(b);
    ASSERT_NE(button, nullptr) << b.name;
    QTest::mouseClick(button, Qt::LeftButton);
  };
  auto check = [&](const char* when) {
    EXPECT_TRUE(NoProblems(*w.view, f)) << when;
    const auto cut = WrappedCut(w.view->CalView());
    EXPECT_TRUE(cut.empty()) << when << ": " << Join(cut);
  };
  check("at first");
  for (int k = 0; k < kCalStandards; ++k) {
    click(c.cmdStandard[k]);
    check("waiting");
    for (int n = 0; n < 10 && w.app.bridgeCal.waiting >= 0; ++n)
      test::TickThrough(w.app);
    w.Ticks(1);
  }
  ASSERT_TRUE(c.chkCalOn.Checked()) << c.lblCalStatus.caption;
  w.view->RunHandler([&] {
    for (Control* box : c.KeptBoxes())
      SetText(*box, FormatLocale(-1234.5678, SystemLocale()));
  });
  w.Ticks(2);
  check("the widest kit");
  w.view->RunHandler([&] {
    for (Control* box : c.KeptBoxes()) SetText(*box, "0");
    SetText(c.txtKitR, "50");
    SetText(c.txtCalC, "100");
    SetText(f.txtStart, FormatLocale(1.234567, SystemLocale()));
    SetText(f.txtStop, FormatLocale(59.876543, SystemLocale()));
  });
  for (int n = 0; n < 3; ++n) test::TickThrough(w.app);
  click(c.cmdCalShort);
  for (int n = 0; n < 3; ++n) test::TickThrough(w.app);
  w.Ticks(1);
  // Its third line: what is taken anew.
  EXPECT_TRUE(w.app.bridgeCal.taken[kCalShort] &&
              !w.app.bridgeCal.taken[kCalOpen]);
  EXPECT_EQ(std::count(c.lblCalStatus.caption.begin(),
                       c.lblCalStatus.caption.end(), '\n'),
            2)
      << c.lblCalStatus.caption;
  check("other limits, a standard taken anew");
}

// The marker table shows every cell whole at the widest values a marker
// can read (a synthesiser of 2.88 GHz, the largest impedances, both L and
// C while the sign is not known) beside the narrow ones.
TEST(WindowFit, MarkerTableHoldsItsWidestValues) {
  FitWindow w;
  MainForm& f = w.app.form;
  const Locale loc = w.app.io.locale;
  w.Ticks(2);
  w.Click(f.chkHold);
  ShowMarkerTable(w.app, true);
  w.Ticks(1);
  auto* t = qobject_cast<QTableWidget*>(w.view->WidgetFor(f.tblMarkers));
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->isVisible());
  ASSERT_EQ(t->columnCount(), 10);
  const QFontMetrics fm = t->fontMetrics();
  auto wider = [&](const std::string& a, const std::string& b) {
    return fm.horizontalAdvance(QString::fromStdString(a)) >=
                   fm.horizontalAdvance(QString::fromStdString(b))
               ? a
               : b;
  };
  std::string element;
  for (double x : {0.01, 1.0, 99.99, 9999.99, 99999.99})
    for (double hz : {1e5, 1e6, 3e7, 2.88e9})
      element = wider(
          element, ElementText(x, hz, loc) + " | " + ElementText(-x, hz, loc));
  const std::string big = FormatHash2(-99999.99, loc);
  const std::vector<std::string> row = {"M1",
                                        FormatGrouped(2880000000.0, loc),
                                        FormatHash2(-199.99, loc),
                                        FormatHash2(9999.99, loc),
                                        FormatHash2(-179.99, loc),
                                        big,
                                        "\u00b1" + big,
                                        big,
                                        element,
                                        FormatHash2(9999.99, loc)};
  f.tblMarkers.rows = {row, row, row, row};
  f.tblMarkers.rows[1][0] = "M2";
  f.tblMarkers.rows[3] = {"M2 \u2212 M1", FormatGrouped(-2879900000.0, loc),
                          FormatHash2(-199.99, loc), FormatHash2(-9998.99, loc),
                          FormatHash2(-359.98, loc)};
  w.view->Sync();
  for (int r = 0; r < t->rowCount(); ++r)
    for (int c = 0; c < t->columnCount(); ++c) {
      const QTableWidgetItem* item = t->item(r, c);
      if (!item) continue;
      EXPECT_LE(fm.horizontalAdvance(item->text()) + 4, t->columnWidth(c))
          << "row " << r << " \"" << item->text().toStdString() << "\"";
    }
  int total = 0;
  for (int c = 0; c < t->columnCount(); ++c) total += t->columnWidth(c);
  EXPECT_LE(total, t->viewport()->width());
  EXPECT_TRUE(NoProblems(*w.view, f));
}

// The widest text each value box or value label can be given, from the
// formats that write it, at the ends of what can be measured: frequencies
// up to the 2.88 GHz of a x16 PLL, 32766 points, levels within 200 dB,
// phases within 180 degrees, and the reflection readouts at the two-decimal
// resolution of the level and phase texts they are computed from (Z_value
// 75: Rs 130292.45, |Xs| and |Z| 859436.72, SWR 13172.46 at a level text of
// -0.01); bandwidths, Q and cable lengths from markers at least 1 Hz apart;
// L and C down to 100 kHz and the readouts' floor of 0.01 ohm.
struct Widest {
  Control& box;
  std::string text;
};

std::vector<Widest> WidestTexts(MainForm& f, const Locale& loc) {
  const std::string hz = FormatGrouped(2879999999.0, loc);
  const std::string swr = FormatHash2(13172.46, loc);
  const std::string rs = FormatHash2(130292.45, loc);
  const std::string xs = FormatHash2(859436.72, loc);
  const std::string db = FormatHash2(-199.99, loc);
  const std::string deg = FormatHash2(-179.99, loc);
  std::vector<Widest> out = {
      {f.txtBandwidth, hz},
      {f.txtQ, FormatGrouped(2880000000.0, loc)},
      {f.txtSpeed, "99999"},
      {f.lblPoints, "32767"},
      {f.txtRLoffset, FormatHash2(-79.99, loc)},
      {f.txtStart, "2879.9999"},  // nine characters at most
      {f.txtStop, "2879.9999"},
      {f.txtMinCL, db},  // the mean and marker 2's are as wide
      {f.txtMeters, FormatFixed(300000000.0 / 1 / 2 * 1 * 16, loc)},
      {f.txt_VF, FormatLocale(0.6666667f, loc)},
      {f.txtXtalFs, hz + " Hz"},
      {f.txtXtalRm, "999.9 k\u03a9"},
      {f.txtXtalLm, "999.9 mH"},
      {f.txtXtalCm, "999.9 fF"},
      {f.txtXtalFp, hz + " Hz"},
      {f.txtXtalC0, "999.9 pF"},
      {f.txtXtalQ, FormatGrouped(9999999, loc)},
      {f.txtDisplay, FormatLocale(2880639999.0, loc)},
      {f.lblvol, db},
      {f.lblVolTop, db},
      {f.lblVolBottom, db},
      {f.lblFreq[0], FormatLocale(2879.999f, loc)},
      {f.lblFreq[MainForm::kFreqDivisions],
       FormatLocale(2879.999f, loc) + " MHz"},
  };
  for (Control* c :
       {&f.txtSwr2Lo, &f.txtSwr2Hi, &f.txtSwr2Bw, &f.txtSwr15Lo, &f.txtSwr15Hi,
        &f.txtSwr15Bw, &f.txtResF, &f.txtFilF0, &f.txtFilBw3, &f.txtFilBw6})
    out.push_back({*c, hz});
  out.push_back(
      {f.txtResR, FormatFixed(130292.45, loc).substr(0, 8) + " \u03a9"});
  out.push_back({f.txtFilIL, FormatFixed(-199.99, loc) + " dB"});
  out.push_back({f.txtFilSF, FormatFixed(32766, loc)});
  for (Control* c : {&f.txtFilGD, &f.txtFilGDRipple})
    out.push_back({*c, DelayText(-999.999e-6, loc)});
  for (Control& m : f.txtM) out.push_back({m, FormatLocale(2880639999.0, loc)});
  struct Row {
    Control &freq, &swr, &z, &rl, &ph, &rs, &xs;
  } rows[] = {
      {f.lblMkr1Freq, f.txtMkr1SWR, f.txtMkr1Z, f.txtMkr1RL, f.txtMkr1PH,
       f.txtMkr1RS, f.txtMkr1XS},
      {f.lblMkr2Freq, f.txtMkr2SWR, f.txtMkr2Z, f.txtMkr2RL, f.txtMkr2PH,
       f.txtMkr2RS, f.txtMkr2XS},
      {f.lblMkr3Freq, f.txtMkr3SWR, f.txtMkr3Z, f.txtMkr3RL, f.txtMkr3PH,
       f.txtMkr3RS, f.txtMkr3XS},
  };
  for (Row& r : rows) {
    out.push_back({r.freq, hz});
    out.push_back({r.swr, swr});
    out.push_back({r.z, xs});
    out.push_back({r.rl, db});
    out.push_back({r.ph, deg});
    out.push_back({r.rs, rs});
    // After the sign check: a sign, and " ?" where it is unsure.
    out.push_back({r.xs, "-" + xs + " ?"});
  }
  // Xc/Xl writes the capacitance or inductance as a float; after the sign
  // check it is a value with its unit.
  for (Control* c : {&f.txtMkr1XJ, &f.txtMkr2XJ}) {
    out.push_back({*c, FormatLocale(1.592357e8f, loc)});
    out.push_back({*c, ElementText(0.01, 1e5, loc) + " ?"});
    out.push_back({*c, ElementText(859436.72, 1e5, loc) + " ?"});
  }
  return out;
}

// Each value box shows its widest text whole, at its own size (letters may
// be narrowed a little, never cut off), and nothing overlaps, in every mode
// that shows it.
TEST(WindowFit, EveryValueBoxHoldsItsWidestText) {
  FitWindow w;
  MainForm& f = w.app.form;
  const Locale loc = w.app.io.locale;
  w.Ticks(2);
  w.Click(f.chkHold);
  const double normal = QApplication::font().pointSizeF();
  std::set<const Control*> seen;
  const std::vector<Widest> widest = WidestTexts(f, loc);
  for (const char* mode : {"Reflection", "Cable Loss", "Cable Length", "Xtal",
                           "Transmission", "Generator"}) {
    SCOPED_TRACE(mode);
    w.Mode(mode);
    if (f.chkHold.Checked() && f.chkHold.visible) w.Click(f.chkHold);
    // The crystal's results take the place of marker 3's.
    const bool crystal = std::string(mode) == "Xtal";
    for (Control* c : {&f.chkMkr2, &f.chkMinSWR, &f.chkXJ})
      if (c->Checked() == (crystal && c == &f.chkMinSWR) && c->visible &&
          c->enabled)
        w.Click(*c);
    w.Ticks(3);
    if (std::string(mode) == "Generator") w.Click(f.cmdStart);
    w.Ticks(1);
    // Each text in turn, since a box may have more than one widest text.
    for (size_t round = 0; round < 3; ++round) {
      std::set<const Control*> filled;
      for (const Widest& x : widest) {
        if (filled.count(&x.box)) continue;
        size_t k = 0;
        for (const Widest& y : widest)
          if (&y.box == &x.box && k++ == round % 3) {
            x.box.caption = y.text;
            filled.insert(&x.box);
          }
      }
      for (const Widest& x : widest)
        if (!filled.count(&x.box))
          for (const Widest& y : widest)
            if (&y.box == &x.box) x.box.caption = y.text;
      w.view->Sync();
      EXPECT_TRUE(NoProblems(*w.view, f)) << "round " << round;
      for (const Widest& x : widest) {
        QWidget* widget = w.view->WidgetFor(x.box);
        if (!widget || !widget->isVisible()) continue;
        seen.insert(&x.box);
        const double size = widget->font().pointSizeF();
        const double own = x.box.fontPoints ? x.box.fontPoints : normal;
        QFont full = widget->font();
        full.setPointSizeF(own);
        EXPECT_GE(size, 0.9 * own)
            << x.box.name << " \"" << x.box.caption << "\" needs "
            << QFontMetrics(full).horizontalAdvance(
                   QString::fromStdString(x.box.caption))
            << " px in " << widget->width() << " at " << size << " pt of "
            << own << ", stretch " << widget->font().stretch();
      }
    }
  }
  for (const Widest& x : widest)
    EXPECT_TRUE(seen.count(&x.box)) << x.box.name << " was never on show";
}

// The time domain window at its widest texts: a signed sweep (made here,
// a fault of -3 dB at 10 m, corrected, 50 points bridged) on the harmonic
// grid, so that every view can be chosen, its table of many rows and the
// cursor's longest reading.
TEST(WindowFit, TimeDomainWindow) {
  FitWindow w;
  App& app = w.app;
  const Locale loc = app.io.locale;
  const HarmonicGrid g = NearestHarmonicGrid(60e6, app.settings.Champ);
  w.view->RunHandler([&] {
    SetText(app.form.txtStart, FormatLocale(g.start / 1e6, loc));
    SetText(app.form.txtStop, FormatLocale(g.stop / 1e6, loc));
  });
  w.Ticks(2);
  // Before any sign check the empty table's headings show whole too.
  w.view->RunHandler([&] { OnTdrOpen(app); });
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.view->TdrWindow()));
  w.Ticks(1);
  {
    QTableWidget* table = w.view->TdrWindow()->Table();
    ASSERT_EQ(table->rowCount(), 0);
    EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width());
  }
  SignedSweep s;
  s.start = app.limits.SweepStart;
  s.stop = app.limits.SweepStop;
  s.champ = app.settings.Champ;
  s.z0 = 50;
  for (int32_t k = 0; k <= s.champ; ++k) {
    const double f = g.start + g.step * k;
    const std::complex<double> gamma =
        0.7 * std::polar(1.0, -4 * M_PI * f * 10 / (kLightSpeed * 0.66));
    const std::complex<double> z = 50.0 * (1.0 + gamma) / (1.0 - gamma);
    // A run of points without a sign, for the longest text beside the
    // chart: corrected, with points bridged.
    const bool valid = k < 100 || k >= 150;
    s.points.push_back({valid, f, z.real(), z.imag(), SignState::Sure});
    s.sure += valid;
  }
  s.corrected = true;
  w.view->RunHandler([&] {
    app.signCheck.signedSweep = s;
    OnTdrOpen(app);
  });
  TdrView* v = w.view->TdrWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
  TdrForm& f = app.windows.tdrForm;
  for (Control* view : {&f.optTdrBandPass, &f.optTdrImpulse, &f.optTdrStep}) {
    SCOPED_TRACE(view->name);
    w.view->RunHandler([&] {
      SelectOption(f.all, *view);
      Apply(f.txtTdrThreshold, "-200");
    });
    w.Ticks(1);
    ASSERT_TRUE(app.signCheck.signedSweep.Held());
    ASSERT_GT(f.cells.size(), 5u);
    std::vector<Text> texts;
    const std::vector<std::string> problems = TextProblems(*v, texts);
    EXPECT_TRUE(problems.empty()) << Join(problems);
    EXPECT_GE(texts.size(), 7u);
    // Every label (the dialog's wrap their words) within its own height.
    int labels = 0;
    for (QLabel* l : v->findChildren<QLabel*>()) {
      if (!l->isVisible() || l->text().isEmpty()) continue;
      ++labels;
      EXPECT_LE(l->heightForWidth(l->contentsRect().width()),
                l->contentsRect().height())
          << l->objectName().toStdString() << " \"" << l->text().toStdString()
          << "\"";
    }
    EXPECT_GE(labels, 9);
    // The table's columns show whole within it.
    QTableWidget* table = v->Table();
    EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width());
    // No value of the chart's scales is left out for want of room (the
    // numbers of the faults may be, where they crowd).
    const std::vector<QRectF> boxes = v->Canvas()->TextBoxes();
    for (size_t k = 0; k < boxes.size(); ++k)
      EXPECT_TRUE(f.picTdr.texts[k].color != TdrLook{}.gridText ||
                  !boxes[k].isEmpty())
          << f.picTdr.texts[k].text;
    // Nor does a control stand on another.
    std::vector<QWidget*> placed;
    for (QWidget* c : v->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (c->isVisible() && !c->objectName().isEmpty()) placed.push_back(c);
    for (size_t a = 0; a < placed.size(); ++a)
      for (size_t b = a + 1; b < placed.size(); ++b)
        EXPECT_FALSE(placed[a]->geometry().intersects(placed[b]->geometry()))
            << placed[a]->objectName().toStdString() << " and "
            << placed[b]->objectName().toStdString();
  }
}

}  // namespace
}  // namespace kx
