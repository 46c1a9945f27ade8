// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/mode_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace kx {

// Draws the program's small pictures with QPainter: a 16 by 16 icon chosen by mode name, and a
// logo that scales to the size asked for. Both begin by clearing a new pixmap to transparent, as
// its pixels are otherwise undefined. The names are compared exactly, and one that matches no
// branch gets the sine wave.
QIcon MakeModeIcon(const std::string& mode) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(QColor(20, 60, 160), 1.6);
  p.setPen(pen);
  if (mode == "Reflection") {
    // A dip: the SWR curve of a resonant antenna.
    QPainterPath path;
    path.moveTo(1, 3);
    // Y grows downwards, so the curve falls from 3 to its lowest point at 14 in the middle and
    // mirrors back up.
    path.cubicTo(6, 4, 6, 14, 8, 14);
    path.cubicTo(10, 14, 10, 4, 15, 3);
    p.drawPath(path);
  } else if (mode == "Cable Loss") {
    p.drawLine(QPointF(1, 4), QPointF(15, 12));
    p.setPen(QPen(QColor(160, 30, 30), 1.6));
    p.drawLine(QPointF(11, 12), QPointF(15, 12));
  } else if (mode == "Cable Length") {
    // A saw tooth: the phase trace of a long cable.
    p.drawLine(QPointF(1, 13), QPointF(5, 3));
    p.drawLine(QPointF(5, 3), QPointF(5, 13));
    p.drawLine(QPointF(5, 13), QPointF(10, 3));
    p.drawLine(QPointF(10, 3), QPointF(10, 13));
    p.drawLine(QPointF(10, 13), QPointF(15, 3));
  } else if (mode == "Xtal") {
    p.drawRect(QRectF(5, 3, 6, 10));
    p.drawLine(QPointF(3, 2), QPointF(3, 14));
    p.drawLine(QPointF(13, 2), QPointF(13, 14));
  } else if (mode == "Transmission") {
    p.drawLine(QPointF(1, 8), QPointF(13, 8));
    p.drawLine(QPointF(13, 8), QPointF(9, 4));
    p.drawLine(QPointF(13, 8), QPointF(9, 12));
  } else {
    // A sine wave for the generator.
    QPainterPath path;
    path.moveTo(1, 8);
    // The 14 steps from 1 to 15 make one full period, as 14 / 7 is twice pi. The minus sign makes
    // the wave rise first, swinging up to 5 pixels around y = 8.
    for (int x = 1; x <= 15; ++x)
      path.lineTo(x, 8 - 5 * std::sin((x - 1) * 3.14159 / 7));
    p.drawPath(path);
  }
  return QIcon(pm);
}

// Everything is a fraction of the size: at 32 the corners have a radius of 4, the line is 2 wide
// and the dip ends at y = 27.2.
QPixmap MakeLogo(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(16, 32, 64));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(0, 0, size, size), size / 8.0, size / 8.0);
  QPainterPath dip;
  double s = size;
  dip.moveTo(0.1 * s, 0.25 * s);
  dip.cubicTo(0.4 * s, 0.3 * s, 0.4 * s, 0.85 * s, 0.5 * s, 0.85 * s);
  dip.cubicTo(0.6 * s, 0.85 * s, 0.6 * s, 0.3 * s, 0.9 * s, 0.25 * s);
  p.setPen(QPen(QColor(255, 210, 0), s / 16));
  // drawPath also fills with the current brush, so the background's brush is cleared to leave only
  // the line.
  p.setBrush(Qt::NoBrush);
  p.drawPath(dip);
  return pm;
}

}  // namespace kx
