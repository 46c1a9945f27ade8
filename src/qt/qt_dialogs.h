// Modal dialogs on Qt widgets.
#pragma once

#include <QString>

#include "core/ports.h"

class QWidget;

namespace kx {

// "Description (*.ext)|*.ext|" to Qt's "Description (*.ext)" list.
QString ToQtFilter(const std::string& filter);

class QtDialogs : public Dialogs {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  void Message(const std::string& text, const std::string& title,
               MsgIcon icon) override;
  std::optional<std::string> SaveFile(const std::string& filter,
                                      const std::string& fileName) override;
  std::optional<std::string> OpenFile(const std::string& filter,
                                      const std::string& fileName) override;
  std::optional<int32_t> Color() override;
  void Beep() override;

 private:
  QWidget* parent_ = nullptr;
};

}  // namespace kx
