// SPDX-License-Identifier: GPL-3.0-or-later
// The windows beside the main one (the sign check dialog, the Smith chart)
// mirrored from their form models as the main window is: one widget per
// control, user events to the model's handlers, and after every handler or
// tick each widget set to its control's state.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "model/dialog_forms.h"

namespace kx {

// A dialog's picture (the Smith chart's, the time domain's): the model's
// drawing scaled to fit, square unless stretched, with nothing painted
// outside the picture's frame.
class SmithCanvas : public QWidget {
 public:
  SmithCanvas(const Control& pic, QWidget* parent);
  // The drawing fills the widget, scaled across and down apart.
  void Stretch(bool stretch) { stretch_ = stretch; }
  // The mouse over the chart, in the picture's twips; inside false when it
  // left.
  std::function<void(float x, float y, bool inside)> onMouse;
  // The wheel at a place in the picture's twips, in notches (up positive).
  std::function<void(float x, float y, double steps)> onWheel;
  std::function<void()> onDoubleClick;
  // The left button pressed at a place in the picture's twips.
  std::function<void(float x, float y)> onPress;
  // Repaints when the drawing changed.
  void Refresh();

  // The picture's frame in the widget's pixels.
  QRectF Frame() const;
  // Where each of the picture's texts is painted, in the widget's pixels;
  // an empty box for a text left out for want of room.
  std::vector<QRectF> TextBoxes() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void leaveEvent(QEvent*) override;

 private:
  // Pixels per twip across and down.
  QSizeF Scale() const;
  QPointF Origin() const;
  QPointF Twips(QPointF pixels) const;
  const Control& pic_;
  uint64_t shownGeneration_ = ~uint64_t{0};
  bool stretch_ = false;
};

class DialogView : public QWidget {
 public:
  // `handle` runs a model handler and brings every view up to date.
  DialogView(DialogForm& form,
             std::function<void(const std::function<void()>&)> handle,
             QWidget* owner);
  void Sync();
  QWidget* WidgetFor(const Control& c) const;
  SmithCanvas* Canvas() const { return canvas_; }
  // Where a control lands in the window as it is sized now: the picture
  // takes the room the window grew by, and what stands right of it or
  // below it moves with that edge.
  QRect Placed(const Control& c) const;

 protected:
  const DialogForm& form() const { return form_; }
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* Create(Control& c, QWidget* parent);
  // A choice the user made in a check box or a list: the control takes
  // `value`, then its handler runs.
  void SetByUser(Control& c, int value);
  // A box with a Click handler takes its text only when it is applied
  // (Enter, or the focus leaving it), as the main window's limits do; until
  // then it shows the typed text on the amber of an edit not yet in use.
  void ApplyEdit(Control& c);
  void ShowPending(Control& c);
  // Shows the window wholly on the screen: the first time centred on its
  // owner, later where it was left, in either case within the screen.
  void ShowOnScreen();
  DialogForm& form_;
  std::function<void(const std::function<void()>&)> handle_;
  std::map<const Control*, QWidget*> widgets_;
  std::map<const QObject*, Control*> editBoxes_;  // applied on Enter
  std::set<const Control*> edited_;               // typed, not yet applied
  SmithCanvas* canvas_ = nullptr;
  bool syncing_ = false;
  bool placed_ = false;
};

}  // namespace kx
