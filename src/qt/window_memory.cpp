// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/window_memory.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "platform/user_state.h"

namespace kx {

namespace {

// Sizes the window from the saved state before showing it, fits a normal window into its screen,
// and stores its size again. Sizing and fitting both measure against WindowRoom, the screen's
// available area less the frame.
QMargins FrameMargins(const QWidget& w) {
  const QRect frame = w.frameGeometry(), inner = w.geometry();
  // Until the window system has framed the window, both rectangles are equal and would give no
  // margins, so the style's title bar height stands in.
  if (w.isVisible() && frame != inner)
    return {inner.left() - frame.left(), inner.top() - frame.top(),
            frame.right() - inner.right(), frame.bottom() - inner.bottom()};
  return {0, w.style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0};
}

QScreen* ScreenOf(const QWidget& w) {
  if (QScreen* s = QGuiApplication::screenAt(w.frameGeometry().center()))
    return s;
  return w.screen() ? w.screen() : QGuiApplication::primaryScreen();
}

}  // namespace

QRect WindowRoom(const QWidget& window) {
  QScreen* s = ScreenOf(window);
  if (!s) return QRect(window.pos(), window.size());
  return s->availableGeometry().marginsRemoved(FrameMargins(window));
}

void KeepOnScreen(QWidget& window) {
  if (window.windowState() &
      (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
    return;
  const QRect room = WindowRoom(window);
  if (room.isEmpty()) return;
  const QSize size = window.size().boundedTo(room.size());
  if (size != window.size()) window.resize(size);
  const QRect at = window.geometry();
  // right() is left + width - 1, hence the + 1: in a room from 0 to 1919, a window 800 wide starts
  // at 1120 at most. The size was bounded to the room first, so the upper limit never falls below
  // the lower one, as std::clamp requires.
  const int x =
      std::clamp(at.left(), room.left(), room.right() + 1 - size.width());
  const int y =
      std::clamp(at.top(), room.top(), room.bottom() + 1 - size.height());
  // move() places the frame.
  const QPoint frameShift = window.geometry().topLeft() - window.pos();
  if (QPoint(x, y) != at.topLeft()) window.move(QPoint(x, y) - frameShift);
}

void ShowRemembered(QWidget& window, const UserState& state) {
  const QSize size = state.WindowSize();
  // An invalid size leaves the window as it was built. The order of the bounds settles conflicts:
  // a minimum larger than the room wins over the room.
  if (size.isValid())
    window.resize(size.boundedTo(WindowRoom(window).size())
                      .expandedTo(window.minimumSize())
                      .boundedTo(window.maximumSize()));
  // Its place is set once it is shown: a window manager takes a place given
  // before as the one to keep.
  if (state.WindowMaximised())
    window.showMaximized();
  else
    window.show();
}

void RememberWindow(const QWidget& window, UserState& state) {
  const bool maximised = window.isMaximized();
  // A maximised window keeps the size it returns to.
  const QSize normal =
      maximised ? window.normalGeometry().size() : window.size();
  state.SetWindow(normal, maximised);
}

}  // namespace kx
