// SPDX-License-Identifier: GPL-3.0-or-later
// frmXtalList mirrored from its form: the dialog's buttons and spread as
// every dialog's, and tblXtal as a table whose rows, order and selection are
// the form's. A click on a heading or a new selection goes to the model.
#pragma once

#include "qt/table_dialog.h"

namespace kx {

class CrystalListView : public TableDialog {
 public:
  CrystalListView(CrystalListForm& form,
                  std::function<void(const std::function<void()>&)> handle,
                  QWidget* owner);
  void Sync();

 private:
  CrystalListForm& form_;
};

}  // namespace kx
