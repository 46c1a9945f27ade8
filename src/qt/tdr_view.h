// SPDX-License-Identifier: GPL-3.0-or-later
// frmTdr mirrored from its form: its controls as every dialog's, the chart
// stretched to the window, and tblTdrFaults as a table of the form's rows.
// A click on the chart or on a row goes to the model.
#pragma once

#include "qt/table_dialog.h"

namespace kx {

class TdrView : public TableDialog {
 public:
  TdrView(TdrForm& form,
          std::function<void(const std::function<void()>&)> handle,
          QWidget* owner);
  void Sync();

 private:
  TdrForm& form_;
};

}  // namespace kx
