#include "platform/user_state.h"

#include <QSettings>
#include <QStandardPaths>

namespace kx {

namespace {
constexpr const char* kWidth = "window/width";
constexpr const char* kHeight = "window/height";
constexpr const char* kMaximised = "window/maximised";
constexpr const char* kFolder = "files/folder";
constexpr const char* kPort = "port/choice";
constexpr const char* kAverage = "sweep/average";
}  // namespace

UserState::UserState(const QString& path)
    : store_(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

UserState::~UserState() = default;

QString UserState::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
         "/state.ini";
}

QSize UserState::WindowSize() const {
  bool okW = false, okH = false;
  const int w = store_->value(kWidth).toInt(&okW);
  const int h = store_->value(kHeight).toInt(&okH);
  if (!okW || !okH || w <= 0 || h <= 0) return {};
  return {w, h};
}

bool UserState::WindowMaximised() const {
  return store_->value(kMaximised, false).toBool();
}

void UserState::SetWindow(QSize normalSize, bool maximised) {
  if (normalSize.isValid()) {
    store_->setValue(kWidth, normalSize.width());
    store_->setValue(kHeight, normalSize.height());
  }
  store_->setValue(kMaximised, maximised);
  store_->sync();
}

QString UserState::Folder() const { return store_->value(kFolder).toString(); }

void UserState::SetFolder(const QString& folder) {
  if (folder.isEmpty() || folder == Folder()) return;
  store_->setValue(kFolder, folder);
  store_->sync();
}

std::optional<PortChoice> UserState::Port() const {
  return DecodePortChoice(store_->value(kPort).toString().toStdString());
}

void UserState::SetPort(const PortChoice& choice) {
  store_->setValue(kPort, QString::fromStdString(EncodePortChoice(choice)));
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
