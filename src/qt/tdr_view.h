// SPDX-License-Identifier: GPL-3.0-or-later
// frmTdr mirrored from its form: its controls as every dialog's, the chart
// stretched to the window, and tblTdrFaults as a table of the form's rows.
// A click on the chart or on a row goes to the model.
#pragma once

#include <string>
#include <vector>

#include "qt/dialog_view.h"

class QTableWidget;

namespace kx {

class TdrView : public DialogView {
 public:
  TdrView(TdrForm& form,
          std::function<void(const std::function<void()>&)> handle,
          QWidget* owner);
  void Sync();
  QTableWidget* Table() const { return table_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void PlaceTable();
  TdrForm& form_;
  std::function<void(const std::function<void()>&)> handle_;
  QTableWidget* table_ = nullptr;
  std::vector<std::vector<std::string>> shownCells_;
  bool syncing_ = false;
};

}  // namespace kx
