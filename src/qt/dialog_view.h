// SPDX-License-Identifier: GPL-3.0-or-later
// The windows beside the main one (the sign check dialog, the Smith chart)
// mirrored from their form models as the main window is: one widget per
// control, user events to the model's handlers, and after every handler or
// tick each widget set to its control's state.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "model/dialog_forms.h"

namespace kx {

// The Smith chart's picture: the model's drawing scaled to fit, square,
// with nothing painted outside the picture's frame.
class SmithCanvas : public QWidget {
 public:
  SmithCanvas(const Control& pic, QWidget* parent);
  // The mouse over the chart, in the picture's twips; inside false when it
  // left.
  std::function<void(float x, float y, bool inside)> onMouse;
  // The wheel at a place in the picture's twips, in notches (up positive).
  std::function<void(float x, float y, double steps)> onWheel;
  std::function<void()> onDoubleClick;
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
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void leaveEvent(QEvent*) override;

 private:
  double Scale() const;
  QPointF Origin() const;
  QPointF Twips(QPointF pixels) const;
  const Control& pic_;
  uint64_t shownGeneration_ = ~uint64_t{0};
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

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QWidget* Create(Control& c, QWidget* parent);
  QRect Placed(const Control& c) const;
  // Shows the window wholly on the screen: the first time centred on its
  // owner, later where it was left, in either case within the screen.
  void ShowOnScreen();
  DialogForm& form_;
  std::function<void(const std::function<void()>&)> handle_;
  std::map<const Control*, QWidget*> widgets_;
  SmithCanvas* canvas_ = nullptr;
  bool syncing_ = false;
  bool placed_ = false;
};

}  // namespace kx
