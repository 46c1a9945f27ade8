// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/about_box.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

#include "app/startup.h"
#include "core/version.h"
#include "qt/form_view.h"
#include "qt/mode_icons.h"

namespace kx {

namespace {
// Starts a program by absolute path, directly (no shell, no arguments).
class QtLauncher : public ProgramLauncher {
 public:
  // Both tests are needed: a directory can carry the execute permission too, and isFile() rules it
  // out.
  bool Exists(const std::string& path) override {
    QFileInfo fi(QString::fromStdString(path));
    return fi.isFile() && fi.isExecutable();
  }
  bool Start(const std::string& path) override {
    // The path and the empty argument list are passed separately, so a path with spaces stays one
    // program name. The result is false when the program could not be started.
    return QProcess::startDetached(QString::fromStdString(path), {});
  }
};
}  // namespace

// Builds the whole box with fixed positions and no layout. Each widget gets this dialog as parent,
// which owns and deletes it, so none is kept in a member.
AboutBox::AboutBox(App& app, QWidget* parent) : QDialog(parent), app_(app) {
  setObjectName("frmAbout");
  setWindowTitle(
      QCoreApplication::translate("About", "About %1").arg(kAppTitle));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setModal(false);
  setFixedSize(Px(5730), Px(4125));

  auto* icon = new QLabel(this);
  icon->setObjectName("picIcon");
  icon->setPixmap(MakeLogo(48));
  // Only the position goes through Px; the size stays at the 48 pixels the logo was made for.
  icon->setGeometry(Px(240), Px(240), 48, 48);

  // The geometry is fixed, so a longer translation wraps inside its box but does not push the
  // labels below it down.
  auto label = [this](const char* name, const QString& text, float l, float t,
                      float w, float h) {
    auto* lbl = new QLabel(text, this);
    lbl->setObjectName(name);
    lbl->setWordWrap(true);
    lbl->setGeometry(Px(l), Px(t), Px(w), Px(h));
    return lbl;
  };
  QLabel* title = label("lblTitle", kAppTitle, 1300, 240, 4200, 480);
  // Changing a copy of the label's own font keeps its family and alters just size and weight.
  QFont f = title->font();
  f.setPointSize(14);
  f.setBold(true);
  title->setFont(f);
  label("lblVersion",
        QCoreApplication::translate("About", "Version %1")
            .arg(QString::fromStdString(VersionNumber())),
        1300, 780, 4200, 240);
  label("lblDescription",
        QCoreApplication::translate(
            "About",
            "Swept antenna and network analyser and signal generator for the "
            "small vector network analyser."),
        1300, 1100, 4200, 600);
  label("lblDisclaimer(0)",
        QCoreApplication::translate("About", "Written by the Korvex team."),
        240, 1900, 5200, 240);
  label(
      "lblDisclaimer(1)",
      QCoreApplication::translate(
          "About", "Free software under the GNU GPL, version 3 or later (%1).")
          .arg(kLicence),
      240, 2200, 5200, 240);
  label("lblDisclaimer(2)",
        QCoreApplication::translate("About",
                                    "No warranty: use at your own risk."),
        240, 2500, 5200, 240);

  auto* sep = new QFrame(this);
  sep->setFrameShape(QFrame::HLine);
  sep->setFrameShadow(QFrame::Sunken);
  sep->setGeometry(Px(120), Px(2900), Px(5490), 2);

  auto* ok = new QPushButton(QCoreApplication::translate("About", "OK"), this);
  ok->setObjectName("cmdOK");
  ok->setGeometry(Px(4200), Px(3100), Px(1260), Px(375));
  // Enter presses OK unless another auto-default button, such as System Info, has the focus.
  ok->setDefault(true);
  ok->setAutoDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::close);

  auto* sys = new QPushButton(
      QCoreApplication::translate("About", "&System Info..."), this);
  sys->setObjectName("cmdSysInfo");
  sys->setGeometry(Px(4200), Px(3580), Px(1260), Px(375));
  // The launcher lives just for this call; a program it starts is detached and runs on after it.
  connect(sys, &QPushButton::clicked, this, [this] {
    QtLauncher launcher;
    OnSysInfo(app_, launcher);
  });
  // Closing deletes the object, so it must be created with new, and a plain pointer to it dangles
  // afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
}

}  // namespace kx
