// What the program remembers for its user between runs: the window's size,
// the folder of the last file dialog, the port chosen in the Port menu and
// the sweeps averaged.
// It lives in the user's configuration folder; Korvex.ini is never written.
#pragma once

#include <QSize>
#include <QString>
#include <memory>
#include <optional>

#include "platform/port_choice.h"

class QSettings;

namespace kx {

class UserState {
 public:
  // The store at `path`; a missing or unreadable file reads as empty.
  explicit UserState(const QString& path = DefaultPath());
  ~UserState();
  UserState(const UserState&) = delete;
  UserState& operator=(const UserState&) = delete;

  // state.ini in the application's configuration folder.
  static QString DefaultPath();

  // Every change is written at once, so a crash loses nothing.
  QSize WindowSize() const;  // invalid when none is stored
  bool WindowMaximised() const;
  void SetWindow(QSize normalSize, bool maximised);

  QString Folder() const;  // empty when none is stored
  void SetFolder(const QString& folder);

  std::optional<PortChoice> Port() const;
  void SetPort(const PortChoice& choice);

  // Sweeps in the running mean; 1 when none is stored.
  int AverageCount() const;
  void SetAverageCount(int count);

 private:
  std::unique_ptr<QSettings> store_;
};

}  // namespace kx
