// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QPalette>
#include <QString>
#include <cmath>

#include "core/control.h"

namespace kx {

// A model colour (red + 256 green + 65536 blue, or a system colour marker)
// as a Qt colour.
inline QColor ToQColor(int32_t c, const QPalette& pal) {
  if (c == kButtonFace) return pal.color(QPalette::Button);
  if (c == kWindowBack) return pal.color(QPalette::Base);
  if (c == kWindowText) return pal.color(QPalette::Text);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A colour for text in colour `c` on `back`: `c` itself, unless it is too
// close to the background to read; then white or black, whichever stands
// out.
inline QColor ReadableOn(const QColor& c, const QColor& back) {
  auto lum = [](const QColor& q) {
    return 0.299 * q.redF() + 0.587 * q.greenF() + 0.114 * q.blueF();
  };
  if (std::abs(lum(c) - lum(back)) >= 0.2) return c;
  return lum(back) < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}

// A control's text alignment as Qt's, centred across its height.
inline Qt::Alignment ToAlign(Control::Align a) {
  switch (a) {
    case Control::Align::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case Control::Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// The background of a box whose typed text is not yet in use: amber, light
// under dark text and dark under light text, unlike any colour a box takes
// from the model.
inline QColor PendingEditBack(const QColor& fore) {
  return fore.lightness() < 128 ? QColor(255, 222, 130) : QColor(110, 80, 0);
}
// Its tooltip names the text in use.
inline QString PendingEditTip(const QString& applied) {
  return QCoreApplication::translate(
             "Window",
             "In use: %1. Enter applies the typed text, Escape puts this "
             "back.")
      .arg(applied);
}

}  // namespace kx
