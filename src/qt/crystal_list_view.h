// SPDX-License-Identifier: GPL-3.0-or-later
// frmXtalList mirrored from its form: the dialog's buttons and spread as
// every dialog's, and tblXtal as a table whose rows, order and selection are
// the form's. A click on a heading or a new selection goes to the model.
#pragma once

#include <string>
#include <vector>

#include "qt/dialog_view.h"

class QTableWidget;

namespace kx {

class CrystalListView : public DialogView {
 public:
  CrystalListView(CrystalListForm& form,
                  std::function<void(const std::function<void()>&)> handle,
                  QWidget* owner);
  void Sync();
  QTableWidget* Table() const { return table_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void PlaceTable();
  CrystalListForm& form_;
  std::function<void(const std::function<void()>&)> handle_;
  QTableWidget* table_ = nullptr;
  std::vector<std::vector<std::string>> shownCells_;
  bool syncing_ = false;
};

}  // namespace kx
