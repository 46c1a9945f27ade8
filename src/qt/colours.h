#pragma once

#include <QColor>
#include <QPalette>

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

}  // namespace kx
