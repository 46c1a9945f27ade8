// SPDX-License-Identifier: GPL-3.0-or-later
// What the program remembers for its user between runs: the window's size,
// the folder of the last file dialog, the port chosen in the Port menu and
// the chart's View choices and the sweeps averaged.
// It lives in the user's configuration folder; Korvex.ini is never written.
#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/port_choice.h"

class QSettings;
class QTemporaryDir;

namespace kx {

class UserState {
 public:
  // The store at `path`; a missing or unreadable file reads as empty. A
  // file larger than kStateFileLimit is neither read nor written: the store
  // is then empty for this run and Problem() says why.
  explicit UserState(const QString& path = DefaultPath());
  ~UserState();
  UserState(const UserState&) = delete;
  UserState& operator=(const UserState&) = delete;

  // state.ini in the application's configuration folder.
  static QString DefaultPath();

  // Every change is written at once, so a crash loses nothing, and in the
  // program's one way (ReplaceFile): never over a device, FIFO or socket,
  // and through a link into the file it leads to.
  // Invalid when none is stored, or none a window could have.
  QSize WindowSize() const;
  bool WindowMaximised() const;
  void SetWindow(QSize normalSize, bool maximised);

  QString Folder() const;  // empty when none is stored
  void SetFolder(const QString& folder);

  // The sign check's series capacitor as typed, pF; empty when none.
  QString SignCapacitor() const;
  void SetSignCapacitor(const QString& pf);

  // A port chosen in the Port menu, with the settings file's port keys
  // (PortKeysOf) as they were when it was chosen: empty when a store of an
  // older version holds the choice without them.
  std::optional<PortChoice> Port() const;
  std::string PortKeys() const;
  void SetPort(const PortChoice& choice, const std::string& fileKeys);
  void ForgetPort();

  static constexpr long long kStateFileLimit = 1 << 20;
  // Why the file is not used this run; empty when it is.
  const std::string& Problem() const { return problem_; }
  // Told why a change could not be saved: once, until a save succeeds.
  void SetWarn(std::function<void(const std::string&)> warn) {
    warn_ = std::move(warn);
  }

  // The chart's View choices: the SWR scale's top value (10 when none is
  // stored) and the legend (on when none is stored).
  int SwrTop() const;
  bool Legend() const;
  void SetChart(int swrTop, bool legend);

  // Sweeps in the running mean; 1 when none is stored.
  int AverageCount() const;
  void SetAverageCount(int count);

 private:
  // Takes in the file as it is now, then writes the store's changes to it.
  void Save();
  bool Write(std::string& reason);
  bool Refresh(std::string& reason);

  std::string file_;  // the path's bytes
  // QSettings keeps its text in a private copy, never in the file itself:
  // its own writes would rename over whatever a link there leads to.
  std::unique_ptr<QTemporaryDir> copyDir_;
  std::string copy_;
  std::unique_ptr<QSettings> store_;  // null when the file is not used
  std::string problem_;
  std::function<void(const std::string&)> warn_;
  bool unsaved_ = false;  // the last change did not reach the file
};

}  // namespace kx
