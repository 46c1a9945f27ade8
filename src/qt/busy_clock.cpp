// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/busy_clock.h"

#include <QApplication>
#include <QCursor>

namespace kx {

BusyClock::BusyClock(Clock& inner, double threshold, int restoreMs)
    : inner_(inner), threshold_(threshold) {
  restore_.setSingleShot(true);
  restore_.setInterval(restoreMs);
  connect(&restore_, &QTimer::timeout, this, [this] { Restore(); });
}

BusyClock::~BusyClock() { Restore(); }

void BusyClock::SleepMs(int ms) {
  Notice();
  inner_.SleepMs(ms);
  Notice();
}

void BusyClock::Notice() {
  const double now = inner_.Seconds();
  if (!inStretch_) {
    // The first wait since the event loop last ran: a zero timer fires as
    // soon as it runs again, and that ends the stretch.
    inStretch_ = true;
    stretchStart_ = now;
    QTimer::singleShot(0, this, [this] { EndStretch(); });
    return;
  }
  if (now - stretchStart_ <= threshold_) return;
  restore_.stop();
  if (busy_) return;
  busy_ = true;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void BusyClock::EndStretch() {
  inStretch_ = false;
  if (!busy_) return;
  // A message box that ends the wait (no answer) is no wait itself.
  if (QApplication::activeModalWidget())
    Restore();
  else
    restore_.start();
}

void BusyClock::Restore() {
  restore_.stop();
  if (!busy_) return;
  busy_ = false;
  QApplication::restoreOverrideCursor();
}

}  // namespace kx
