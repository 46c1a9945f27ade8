#include "qt/qt_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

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

std::optional<std::string> QtDialogs::SaveFile(const std::string& filter,
                                               const std::string& fileName) {
  QString name = QFileDialog::getSaveFileName(
      parent_, QString(), QString::fromStdString(fileName), ToQtFilter(filter));
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

std::optional<std::string> QtDialogs::OpenFile(const std::string& filter,
                                               const std::string& fileName) {
  QString name = QFileDialog::getOpenFileName(
      parent_, QString(), QString::fromStdString(fileName), ToQtFilter(filter));
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

std::optional<int32_t> QtDialogs::Color() {
  QColor c = QColorDialog::getColor(Qt::white, parent_);
  if (!c.isValid()) return std::nullopt;
  return c.red() + 256 * c.green() + 65536 * c.blue();
}

void QtDialogs::Beep() { QApplication::beep(); }

}  // namespace kx
