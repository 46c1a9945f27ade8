// SPDX-License-Identifier: GPL-3.0-or-later
// Modal dialogs on Qt widgets.
#pragma once

#include <QString>

#include "core/outside_interfaces.h"

class QWidget;

namespace kx {

// "Description (*.ext)|*.ext|" to Qt's "Description (*.ext)" list.
QString ToQtFilter(const std::string& filter);

class UserState;

// File dialogs start in the folder last used (kept in `state` when set) and
// add the filter's extension to a name typed without one, before asking
// whether to replace an existing file.
class QtDialogs : public Dialogs {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  void SetState(UserState* state) { state_ = state; }
  void Message(const std::string& text, const std::string& title,
               MsgIcon icon) override;
  std::optional<std::string> SaveFile(const std::string& filter,
                                      const std::string& fileName) override;
  std::optional<std::string> OpenFile(const std::string& filter,
                                      const std::string& fileName) override;
  std::optional<int32_t> Color() override;
  void Beep() override;

 private:
  QString StartPath(const std::string& fileName) const;
  std::optional<std::string> RunFileDialog(bool save, const std::string& filter,
                                           const std::string& fileName);

  QWidget* parent_ = nullptr;
  UserState* state_ = nullptr;
};

}  // namespace kx
