#include "qt/qt_dialogs.h"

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
  if (name.contains('/') || !state_) return name;
  const QString folder = state_->Folder();
  if (folder.isEmpty() || !QDir(folder).exists()) return name;
  return QDir(folder).filePath(name);
}

std::optional<std::string> QtDialogs::RunFileDialog(
    bool save, const std::string& filter, const std::string& fileName) {
  QFileDialog d(parent_, QString(), StartPath(fileName), ToQtFilter(filter));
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
  return name.toStdString();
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
  if (!c.isValid()) return std::nullopt;
  return c.red() + 256 * c.green() + 65536 * c.blue();
}

void QtDialogs::Beep() { QApplication::beep(); }

}  // namespace kx
