// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user_state.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace kx {

namespace {
constexpr const char* kWidth = "window/width";
constexpr const char* kHeight = "window/height";
constexpr const char* kMaximised = "window/maximised";
constexpr const char* kFolder = "files/folder";
constexpr const char* kPort = "port/choice";
constexpr const char* kPortKeys = "port/settingsKeys";
constexpr const char* kSwrTop = "chart/swrScale";
constexpr const char* kLegend = "chart/legend";
constexpr const char* kAverage = "sweep/average";

// Device names are bytes: kept as such, never decoded.
QByteArray Bytes(const std::string& s) {
  return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

UserState::UserState(const QString& path) {
  // QSettings reads the whole file, and again before every write.
  const QFileInfo info(path);
  if (info.exists() && info.size() > kStateFileLimit) {
    problem_ = path.toStdString() +
               " is larger than 1 MiB (1048576 bytes), the limit for it: "
               "Korvex neither reads nor writes it in this run, so the "
               "window's size, the last folder and the port chosen in the "
               "Port menu are not remembered. Remove the file to start "
               "afresh.";
    return;
  }
  store_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

UserState::~UserState() = default;

QString UserState::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
         "/state.ini";
}

QSize UserState::WindowSize() const {
  if (!store_) return {};
  // The file is the user's to edit: a size no window system makes is none.
  constexpr int kLargest = 32767;
  bool okW = false, okH = false;
  const int w = store_->value(kWidth).toInt(&okW);
  const int h = store_->value(kHeight).toInt(&okH);
  if (!okW || !okH || w <= 0 || h <= 0 || w > kLargest || h > kLargest)
    return {};
  return {w, h};
}

bool UserState::WindowMaximised() const {
  if (!store_) return false;
  return store_->value(kMaximised).toString() == "true";
}

void UserState::SetWindow(QSize normalSize, bool maximised) {
  if (!store_) return;
  if (normalSize.isValid()) {
    store_->setValue(kWidth, normalSize.width());
    store_->setValue(kHeight, normalSize.height());
  }
  store_->setValue(kMaximised, maximised);
  store_->sync();
}

QString UserState::Folder() const {
  return store_ ? store_->value(kFolder).toString() : QString();
}

void UserState::SetFolder(const QString& folder) {
  if (!store_ || folder.isEmpty() || folder == Folder()) return;
  store_->setValue(kFolder, folder);
  store_->sync();
}

QString UserState::SignCapacitor() const {
  return store_->value("signCheck/capacitorPf").toString();
}

void UserState::SetSignCapacitor(const QString& pf) {
  if (pf.isEmpty() || pf == SignCapacitor()) return;
  store_->setValue("signCheck/capacitorPf", pf);
  store_->sync();
}

std::optional<PortChoice> UserState::Port() const {
  if (!store_) return std::nullopt;
  return DecodePortChoice(store_->value(kPort).toByteArray().toStdString());
}

std::string UserState::PortKeys() const {
  if (!store_) return {};
  return store_->value(kPortKeys).toByteArray().toStdString();
}

void UserState::SetPort(const PortChoice& choice, const std::string& fileKeys) {
  if (!store_) return;
  store_->setValue(kPort, Bytes(EncodePortChoice(choice)));
  store_->setValue(kPortKeys, Bytes(fileKeys));
  store_->sync();
}

void UserState::ForgetPort() {
  if (!store_) return;
  store_->remove(kPort);
  store_->remove(kPortKeys);
  store_->sync();
}

int UserState::SwrTop() const {
  if (!store_) return 10;
  const int top = store_->value(kSwrTop, 10).toInt();
  return top == 3 || top == 2 ? top : 10;
}

bool UserState::Legend() const {
  return store_ ? store_->value(kLegend, true).toBool() : true;
}

void UserState::SetChart(int swrTop, bool legend) {
  if (!store_) return;
  store_->setValue(kSwrTop, swrTop);
  store_->setValue(kLegend, legend);
  store_->sync();
}

int UserState::AverageCount() const {
  bool ok = false;
  const int n = store_->value(kAverage).toInt(&ok);
  return ok ? n : 1;
}

void UserState::SetAverageCount(int count) {
  store_->setValue(kAverage, count);
  store_->sync();
}

}  // namespace kx
