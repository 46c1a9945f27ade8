// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/qt_dialogs.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

#include "files/file_names.h"
#include "platform/user_state.h"

namespace kx {

QString ToQtFilter(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  // Walks the parts in pairs, so "Text|*.txt|" gives "Text (*.txt)" and the empty part after the
  // last bar is ignored. A description that already has a bracket is kept as it is.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString& desc = parts[i];
    const QString& pattern = parts[i + 1];
    if (desc.isEmpty()) continue;
    out << (desc.contains('(') ? desc : desc + " (" + pattern + ")");
  }
  return out.join(";;");
}

void QtDialogs::Message(const std::string& text, const std::string& title,
                        MsgIcon icon) {
  QMessageBox box(parent_);
  box.setWindowTitle(QString::fromStdString(title));
  // Plain: a file name such as "<b>x</b>.s1p" is shown as it is, not as
  // markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(text));
  switch (icon) {
    case MsgIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgIcon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

QString QtDialogs::StartPath(const std::string& fileName) const {
  const QString name = QString::fromStdString(fileName);
  // A name with a folder of its own is left alone. Otherwise "sweep.dat" with the remembered
  // folder "/home/u/data" becomes "/home/u/data/sweep.dat", unless that folder no longer exists.
  if (name.contains('/') || !state_) return name;
  const QString folder = state_->Folder();
  if (folder.isEmpty() || !QDir(folder).exists()) return name;
  return QDir(folder).filePath(name);
}

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The one entry of `folder` that the dialog shows as `shown`; `shown` in
// bytes where there is none, or more than one.
std::string EntryShownAs(const std::string& folder, const QString& shown) {
  std::string found;
  int count = 0;
  if (DIR* d = ::opendir(folder.empty() ? "/" : folder.c_str())) {
    while (const dirent* e = ::readdir(d))
      if (QFile::decodeName(e->d_name) == shown && ++count == 1)
        found = e->d_name;
    ::closedir(d);
  }
  return count == 1 ? found : QFile::encodeName(shown).toStdString();
}

// The dialog decodes the system's names, and a name that is no UTF-8 loses
// its bytes on the way: each part of the path that is not there as
// encoded is looked up among its folder's entries as the dialog shows them.
std::string LocalPath(const QString& name) {
  std::string bytes = QFile::encodeName(name).toStdString();
  if (Exists(bytes) || !name.contains(QChar::ReplacementCharacter))
    return bytes;
  const QStringList parts = name.split('/');
  std::string path;
  for (qsizetype k = 0; k < parts.size(); ++k) {
    if (k > 0) path += '/';
    const std::string part = QFile::encodeName(parts[k]).toStdString();
    if (parts[k].isEmpty() || Exists(path + part) ||
        !parts[k].contains(QChar::ReplacementCharacter)) {
      path += part;
    } else {
      const std::string folder = path.substr(0, path.size() - 1);
      path += EntryShownAs(folder, parts[k]);
    }
  }
  return path;
}

// Qt's own dialog refuses to open, or asks nothing before replacing, a
// file whose name lost its bytes in it: it looks for the decoded name. (A
// desktop's native dialog has asked already, and has no name box of Qt's.)
class FileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  void accept() override {
    const QStringList files = selectedFiles();
    if (files.size() == 1 && !QFileInfo::exists(files[0])) {
      struct stat st {};
      const std::string local = LocalPath(files[0]);
      if (::stat(local.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        const bool ours = findChild<QWidget*>("fileNameEdit") != nullptr;
        if (ours && acceptMode() == AcceptSave &&
            QMessageBox::warning(
                this, windowTitle(),
                // Qt's own words, in its own translation.
                QCoreApplication::translate(
                    "QFileDialog",
                    "%1 already exists.\nDo you want to replace it?")
                    .arg(QFileInfo(files[0]).fileName()),
                QMessageBox::Yes | QMessageBox::No,
                QMessageBox::No) != QMessageBox::Yes)
          return;
        QDialog::accept();
        return;
      }
    }
    QFileDialog::accept();
  }
};

}  // namespace

std::optional<std::string> QtDialogs::RunFileDialog(
    bool save, const std::string& filter, const std::string& fileName) {
  FileDialog d(parent_, QString(), StartPath(fileName), ToQtFilter(filter));
  d.setObjectName(save ? "dlgSave" : "dlgOpen");
  d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const std::string ext = FilterExtension(filter);
  if (save && !ext.empty()) d.setDefaultSuffix(QString::fromStdString(ext));
  if (save)
    // A name typed without an extension takes the filter chosen, not only
    // the first one.
    QObject::connect(&d, &QFileDialog::filterSelected, &d,
                     [&d](const QString& chosen) {
                       const QRegularExpression pattern("\\*\\.(\\w+)");
                       const QRegularExpressionMatch m = pattern.match(chosen);
                       if (m.hasMatch()) d.setDefaultSuffix(m.captured(1));
                     });
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
    return std::nullopt;
  const QString name = d.selectedFiles().first();
  if (name.isEmpty()) return std::nullopt;
  if (state_) state_->SetFolder(QFileInfo(name).absolutePath());
  return LocalPath(name);
}

std::optional<std::string> QtDialogs::SaveFile(const std::string& filter,
                                               const std::string& fileName) {
  return RunFileDialog(true, filter, fileName);
}

std::optional<std::string> QtDialogs::OpenFile(const std::string& filter,
                                               const std::string& fileName) {
  return RunFileDialog(false, filter, fileName);
}

std::optional<int32_t> QtDialogs::Color() {
  QColor c = QColorDialog::getColor(Qt::white, parent_);
  // Cancelling the colour dialog returns an invalid colour.
  if (!c.isValid()) return std::nullopt;
  // Red is in the lowest byte and blue in the third: red 255, green 128, blue 0 gives 255 + 256 *
  // 128 = 33023. Alpha is dropped.
  return c.red() + 256 * c.green() + 65536 * c.blue();
}

void QtDialogs::Beep() { QApplication::beep(); }

}  // namespace kx
