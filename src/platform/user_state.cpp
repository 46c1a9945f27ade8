// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user_state.h"

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/ini.h"
#include "files/file_write.h"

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

// The working copy's folder: this head, the process id, a dash and letters.
constexpr const char* kCopyHead = "korvex-state-";

// Removes the working copies of runs that were killed (by a logout's
// SIGTERM, or kill -9), never one of a run still going or another user's.
void RemoveDeadCopies() {
  const QDir temp(QDir::tempPath());
  for (const QFileInfo& f :
       temp.entryInfoList({QString(kCopyHead) + "*"},
                          QDir::Dirs | QDir::Hidden | QDir::NoSymLinks)) {
    const QString rest = f.fileName().mid(int(std::strlen(kCopyHead)));
    bool number = false;
    const int pid = rest.section('-', 0, 0).toInt(&number);
    if (!number || pid <= 0 || f.ownerId() != ::geteuid()) continue;
    if (::kill(pid, 0) != 0 && errno == ESRCH)
      QDir(f.absoluteFilePath()).removeRecursively();
  }
}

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
  file_ = QFile::encodeName(path).toStdString();
  RemoveDeadCopies();
  copyDir_ = std::make_unique<QTemporaryDir>(
      QDir::tempPath() + QString("/%1%2-XXXXXX").arg(kCopyHead).arg(getpid()));
  copy_ = QFile::encodeName(copyDir_->filePath("state.ini")).toStdString();
  std::string reason = copyDir_->errorString().toStdString();
  if (!copyDir_->isValid() || !Refresh(reason)) {
    problem_ = "Korvex could not make a working copy of " + file_ + " (" +
               reason +
               "), so the window's size, the last folder and the port chosen "
               "in the Port menu are not remembered in this run.";
    return;
  }
  store_ = std::make_unique<QSettings>(QFile::decodeName(copy_.c_str()),
                                       QSettings::IniFormat);
}

UserState::~UserState() = default;

// A missing or unreadable file reads as empty, and a FIFO or device is
// never waited on. The store sees that its copy changed and merges its own
// changes into what it finds.
bool UserState::Refresh(std::string& reason) {
  IniContent content;
  std::string unread;
  ReadIniFile(file_, content, unread);
  return ReplaceFile(copy_, content.text, reason);
}

bool UserState::Write(std::string& reason) {
  // The copy holds changes the file has not taken yet: it stays as it is.
  if (!unsaved_ && !Refresh(reason)) return false;
  store_->sync();
  if (store_->status() != QSettings::NoError) {
    reason = "its working copy could not be written";
    return false;
  }
  IniContent text;
  if (ReadIniFile(copy_, text, reason) == IniFileState::Unreadable)
    return false;
  // The first run makes the folder, as the store would.
  std::error_code ec;
  const std::filesystem::path folder =
      std::filesystem::path(file_).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) {
    reason = ec.message();
    return false;
  }
  return ReplaceFile(file_, text.text, reason);
}

void UserState::Save() {
  if (!store_) return;
  std::string reason;
  const bool warned = unsaved_;
  unsaved_ = !Write(reason);
  if (!unsaved_ || warned || !warn_) return;
  warn_("What Korvex remembers for the next run could not be saved to\n" +
        file_ + "\n\n" + reason + "\n\nIt is tried again at the next change.");
}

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
  Save();
}

QString UserState::Folder() const {
  return store_ ? store_->value(kFolder).toString() : QString();
}

void UserState::SetFolder(const QString& folder) {
  if (!store_ || folder.isEmpty() || folder == Folder()) return;
  store_->setValue(kFolder, folder);
  Save();
}

QString UserState::SignCapacitor() const {
  return store_->value("signCheck/capacitorPf").toString();
}

void UserState::SetSignCapacitor(const QString& pf) {
  if (pf.isEmpty() || pf == SignCapacitor()) return;
  store_->setValue("signCheck/capacitorPf", pf);
  Save();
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
  Save();
}

void UserState::ForgetPort() {
  if (!store_) return;
  store_->remove(kPort);
  store_->remove(kPortKeys);
  Save();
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
  Save();
}

int UserState::AverageCount() const {
  bool ok = false;
  const int n = store_->value(kAverage).toInt(&ok);
  return ok ? n : 1;
}

void UserState::SetAverageCount(int count) {
  store_->setValue(kAverage, count);
  Save();
}

}  // namespace kx
