// SPDX-License-Identifier: GPL-3.0-or-later
// What the program remembers for its user between runs: the window's size,
// the folder of the last file dialog, the port chosen in the Port menu and
// the chart's View choices and the sweeps averaged.
// It lives in the user's configuration folder; Korvex.ini is never written.
#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "files/state_file.h"
#include "platform/port_choice.h"

namespace kx {

class UserState {
 public:
  // The store at `path`, read without waiting on it: a missing file, or one
  // that cannot be read (not a regular file, such as a FIFO or a device; no
  // permission), reads as empty, and a change is then not saved (see
  // SetWarn). A file larger than kStateFileLimit is neither read nor
  // written: the store is then empty for this run and Problem() says why.
  explicit UserState(const QString& path = DefaultPath());
  ~UserState();
  UserState(const UserState&) = delete;
  UserState& operator=(const UserState&) = delete;

  // state.ini in the application's configuration folder.
  static QString DefaultPath();

  // Every change is written at once, so a crash loses nothing, in the
  // program's one way (ReplaceFile): never over a device, FIFO or socket,
  // and through a link into the file it leads to; what another copy of the
  // program wrote meanwhile is kept.
  // A change holds for this run even when it cannot be saved.
  // Invalid when none is stored, or none a window could have.
  QSize WindowSize() const;
  bool WindowMaximised() const;
  void SetWindow(QSize normalSize, bool maximised);

  QString Folder() const;  // empty when none is stored
  void SetFolder(const QString& folder);

  // The sign check's series capacitor as typed, pF; empty when none.
  QString SignCapacitor() const;
  void SetSignCapacitor(const QString& pf);

  // A box of the calibration window (its kit, capacitor and port
  // extension) as typed, by the box's name; none when none is stored.
  std::optional<QString> CalBox(const std::string& box) const;
  void SetCalBox(const std::string& box, const QString& text);

  // A port chosen in the Port menu, with the settings file's port keys
  // (PortKeysOf) as they were when it was chosen: empty when a store of an
  // older version holds the choice without them.
  std::optional<PortChoice> Port() const;
  std::string PortKeys() const;
  void SetPort(const PortChoice& choice, const std::string& fileKeys);
  void ForgetPort();

  static constexpr size_t kStateFileLimit = 1 << 20;
  // Why the file is not used this run; empty when it is.
  const std::string& Problem() const { return problem_; }
  // Told why a change could not be saved: once, until a save succeeds;
  // the changes not saved are tried again with the next one.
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

  // The sweep as set up in the window (see SweepMemory), one text a key of
  // the [setup] section: empty when none is stored. Forget removes it.
  std::string Setup(const std::string& key) const;
  void SetSetup(const std::string& key, const std::string& value);
  void ForgetSetup(const std::string& key);

 private:
  const StateValue* Find(const char* key) const;
  std::string Text(const char* key) const;  // empty when none is stored
  std::optional<int> Int(const char* key) const;
  // Sets (a value) or removes (none) each key, in the file as it is now.
  void Store(
      std::initializer_list<std::pair<const char*, std::optional<StateValue>>>
          changes);
  bool Save(std::string& reason);

  std::string path_;
  StateEntries entries_;
  // Changes the file has not taken yet.
  std::map<std::string, std::optional<StateValue>> pending_;
  bool used_ = false;  // false when the file is neither read nor written
  std::string problem_;
  std::function<void(const std::string&)> warn_;
  bool warned_ = false;  // since the last save that succeeded
};

}  // namespace kx
