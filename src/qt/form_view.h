// SPDX-License-Identifier: GPL-3.0-or-later
// The thin Qt layer: one widget per model control, user events forwarded to
// the model's handlers, and after every handler or tick the changed model
// properties copied back onto the widgets.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

#include "model/app.h"
#include "qt/stretch.h"

class QScrollArea;
class QTimer;
class QWidget;
class QAction;
class QMenu;
class QToolBar;
class QTableWidget;

namespace kx {

class ChartWidget;
class AboutBox;
class LineCanvas;
class DialogView;
class CrystalListView;
class TdrView;
class HelpWindow;
class ShortcutsWindow;

class FormView : public QMainWindow {
  Q_OBJECT
 public:
  explicit FormView(App& app);
  ~FormView() override;

  // Copies every changed model property onto its widget.
  void Sync();
  // Starts Timer1 as the model has set it up.
  void StartTimer();
  // Runs one tick as the timer would (tests call this directly).
  void RunTick();

  // Runs a handler of the view's own as a model handler runs: no tick in
  // between, the view brought up to date after it.
  void RunHandler(const std::function<void()>& handler) { Handle(handler); }

  QWidget* WidgetFor(const Control& c) const;
  // Where a control lands in the window as it is sized now, in pixels of its
  // parent widget.
  QRect Placed(const Control& c) const;
  QToolBar* Toolbar() const { return toolbar_; }
  // The sign check dialog and the Smith chart window.
  DialogView* SignView() const { return signView_; }
  DialogView* SmithView() const { return smithView_; }
  // The time domain window.
  TdrView* TdrWindow() const { return tdrView_; }
  DialogView* CalView() const { return calView_; }
  // The crystal list window.
  CrystalListView* CrystalListWindow() const { return crystalView_; }
  // The manual (opened at `chapter`, a heading; the top when empty) and the
  // list of keys; null until first opened.
  void OpenManual(const QString& chapter);
  HelpWindow* ManualWindow() const { return help_; }
  ShortcutsWindow* ShortcutsList() const { return shortcuts_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // What a widget was last given, so that a sync whose model and widget
  // are unchanged costs a few compares and no toolkit calls.
  struct Look {
    std::string caption, tooltip;
    QRect geometry;
    QString text;  // the widget's text as set: the user may change it
    int32_t fore = 0, back = 0, under = 0;
    int value = 0, minimum = 0, maximum = 0, fontPoints = 0;
    bool visible = false, enabled = false, bold = false, transparent = false;
    bool pending = false;
    std::vector<std::string> headings, rowTips;  // tables
    std::vector<std::vector<std::string>> rows;
  };
  struct Bound {
    Control* model;
    QWidget* widget;
    Control shown;  // lines only: the properties last painted
    Look look;      // other controls
    bool first = true;
    bool touched = true;  // the widget changed since `look` was taken
  };

  void Build();
  QWidget* Create(Control& c, QWidget* parent);
  void Apply(Bound& b);
  bool Unchanged(const Bound& b, const QRect& geometry, bool pending) const;
  void Remember(Bound& b, const QRect& geometry, bool pending);
  static void ApplyColours(const Control& m, QWidget* w, bool pending = false);
  // A value's text is never cut off: where it is wider than its box or
  // label, the widget's font is made just small enough for it.
  static void FitValue(const Control& m, QWidget* w, const QString& text);
  // The boxes whose text is put in use only by Enter, Tab or leaving them.
  bool AppliedOnEnter(const Control& c) const;
  // The box's text differs from its control's: typed and not yet applied.
  bool Pending(const Control& c) const;
  // Puts a box's typed text in use (later, when a handler, tick or sync is
  // under way), or its applied text back into it.
  void ApplyEdit(Control& c);
  void RevertEdit(Control& c);
  // A table's headings, rows and row tooltips onto its widget.
  static void ApplyTable(const Control& m, QTableWidget* t);
  // Runs a model handler, then brings the view up to date (and ends the
  // program if the handler asked for it).
  void Handle(const std::function<void()>& handler);
  void CheckEnded();
  void ApplyWindowGeometry();
  // The minimum sizes, within the screen; returns the room the window has.
  QSize FitMinimum();
  void FitFramed();
  QWidget* ParentWidget(const Control& c) const;
  // A window-level control below the chart: it lies in the lower panel,
  // which scrolls when the window is too short for the designed layout.
  bool InLower(const Control& c) const;
  void UpdateStretch();

  App& app_;
  QWidget* client_ = nullptr;
  QScrollArea* lowerArea_ = nullptr;
  QWidget* lower_ = nullptr;
  float lowerTop_ = 0;  // twips: where the lower panel starts
  bool framedFit_ = false;
  ChartWidget* chart_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  // After a tick: the timer's pace for a reply under way or not.
  void PaceTimer(bool wasUnderWay);
  // A tick as soon as the event loop gets to it (once however often asked).
  void LookSoon();
  static constexpr int kLookMs = 10;
  static constexpr int kSliceGapMs = 1;
  bool lookSoon_ = false;
  QTimer* timer_ = nullptr;
  std::vector<Bound> bound_;
  std::vector<std::pair<const Menu*, QMenu*>> menus_;
  std::vector<std::pair<const MenuEntry*, QAction*>> actions_;
  std::vector<QAction*> modeActions_;  // one per toolbar button, in order
  std::map<const Control*, QWidget*> widgets_;
  // Boxes typed in since last applied, with their control's textWrites when
  // the typing began.
  std::map<const Control*, uint32_t> edited_;
  std::map<const QObject*, Control*> editBoxes_;  // applied on Enter
  QPointer<AboutBox> about_;
  DialogView* signView_ = nullptr;
  DialogView* smithView_ = nullptr;
  TdrView* tdrView_ = nullptr;
  DialogView* calView_ = nullptr;
  CrystalListView* crystalView_ = nullptr;
  HelpWindow* help_ = nullptr;
  ShortcutsWindow* shortcuts_ = nullptr;
  float shownOuterHeight_ = -1;
  WindowStretch stretch_;
  bool syncing_ = false;
  int handlerDepth_ = 0;
  bool closing_ = false;
};

// Twips to pixels at 96 dpi.
inline int Px(float twips) {
  return static_cast<int>(twips / kTwipsPerPixel + 0.5f);
}

}  // namespace kx
