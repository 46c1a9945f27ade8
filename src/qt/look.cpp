// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/look.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace kx {

// Sets the Fusion style and an 8-point font for the whole application, before its widgets are
// built.
void ApplyLook() {
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QFont font = QApplication::font();
  font.setPointSize(8);
  QApplication::setFont(font);
}

}  // namespace kx
