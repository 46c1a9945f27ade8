// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/qt_shell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include "core/shown_text.h"
#include "core/tr.h"
#include "core/version.h"
#include "qt/form_view.h"
#include "qt/mode_icons.h"

namespace kx {

namespace {
// Puts up the splash and answers what start-up asks about the instance lock and the screen,
// leaving the main window to a callback. OtherInstanceRunning takes the lock and notes the
// outcome; InstanceLockProblem only reads that note, so it has nothing to tell until the first has
// run. ShowSplash holds the caller until the splash reports itself painted or this many
// milliseconds have passed. The shell owns the splash from then until CloseSplash.
constexpr qint64 kSplashExposeBudgetMs = 1500;
}  // namespace

SplashWindow::SplashWindow(const std::string& versionLine)
    // Not kept on top: a start-up warning shown while it is up must not
    // disappear behind it.
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("frmSplash");
  setFixedSize(Px(4185), Px(3630));
  auto* frame = new QFrame(this);
  frame->setObjectName("fraSplash");
  frame->setFrameStyle(QFrame::Box | QFrame::Raised);
  frame->setGeometry(0, 0, width(), height());
  frame->setVisible(true);
  auto* logo = new QLabel(frame);
  logo->setObjectName("Logo1");
  logo->setPixmap(MakeLogo(64));
  logo->setGeometry(Px(240), Px(300), 64, 64);
  // Here t is the label's top, and a pt of 0 keeps the default font size. A pt above 10 gets the
  // taller box: 480 for the product name at 18, 420 for the others.
  auto add = [frame](const char* name, const QString& text, float t, int pt,
                     bool bold) {
    auto* l = new QLabel(text, frame);
    l->setObjectName(name);
    QFont f = l->font();
    if (pt) f.setPointSize(pt);
    f.setBold(bold);
    l->setFont(f);
    l->setWordWrap(true);
    l->setGeometry(Px(1500), Px(t), Px(2500), Px(pt > 10 ? 480 : 420));
    return l;
  };
  add("lblProductName", kAppTitle, 300, 18, true);
  add("lblPlatform",
      QCoreApplication::translate("About",
                                  "for the small vector network analyser"),
      900, 0, false);
  add("lblVersion", QString::fromStdString(versionLine), 1500, 0, true);
  auto* c2 = new QLabel(
      QCoreApplication::translate("About", "Written by the Korvex team."),
      frame);
  c2->setObjectName("lblDisclaimer(2)");
  c2->setGeometry(Px(240), Px(2700), Px(3700), Px(240));
  auto* c3 = new QLabel(
      QCoreApplication::translate("About", "Free software, %1. No warranty.")
          .arg(kLicence),
      frame);
  c3->setObjectName("lblDisclaimer(3)");
  c3->setGeometry(Px(240), Px(3000), Px(3700), Px(240));
}

void SplashWindow::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  painted_ = true;
}

// The window handle is null until the native window is made. painted_ stays set after the first
// paint, but exposure is asked afresh, so a hidden splash gives false again.
bool SplashWindow::Painted() const {
  const QWindow* w = windowHandle();
  return painted_ && w && w->isExposed();
}

QtShell::QtShell(QString lockPath, std::function<void()> showMain)
    : lock_(std::move(lockPath)), showMain_(std::move(showMain)) {}

// Only Held stops the start. NotMade gives false too, and InstanceLockProblem then has the
// warning.
bool QtShell::OtherInstanceRunning() {
  lockOutcome_ = lock_.Take();
  return lockOutcome_ == InstanceLock::Outcome::Held;
}

std::string QtShell::InstanceLockProblem() const {
  if (lockOutcome_ != InstanceLock::Outcome::NotMade) return {};
  return Fill(Tr("Messages",
                 "Korvex could not make its lock file\n%1\n\n%2\n\nIt cannot "
                 "tell whether another copy runs already, and starts anyway: "
                 "do not start a second copy meanwhile."),
              {ShownText(QFile::encodeName(lock_.Path()).toStdString()),
               lock_.Problem()});
}

void QtShell::ShowSplash(const std::string& versionLine) {
  splash_ = std::make_unique<SplashWindow>(versionLine);
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  // On a 1920 by 1080 screen at the origin the centre is (959, 539); a splash of 280 by 242 has
  // its own at (139, 120), so it moves to (820, 419).
  splash_->move(screen.center() - splash_->rect().center());
  splash_->show();
  // A window manager maps the window some time after show(), and the splash
  // paints only then. The start-up sleeps next without handling events, so
  // wait here until it is on the screen (bounded, should it never be).
  QElapsedTimer waited;
  waited.start();
  while (!splash_->Painted() && waited.elapsed() < kSplashExposeBudgetMs) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    // processEvents returns at once when nothing is pending, so without this sleep the loop would
    // spin.
    if (!splash_->Painted()) QThread::msleep(2);
  }
  // Hand the painted frame to the window system.
  QApplication::processEvents();
}

void QtShell::ProcessEventsOnce() { QApplication::processEvents(); }

float QtShell::ScreenWidthTwips() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() * kTwipsPerPixel : 0;
}

float QtShell::ScreenHeightTwips() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() * kTwipsPerPixel : 0;
}

// The callback must be set: calling an empty std::function throws.
void QtShell::ShowMain() { showMain_(); }

// Splash() gives null from here on; without a splash this does nothing.
void QtShell::CloseSplash() { splash_.reset(); }

}  // namespace kx
