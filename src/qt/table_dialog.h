// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog whose form holds one table of rows of texts (the crystal list,
// the time domain's faults): the table made with the form's headings,
// placed as the window grows, and filled from the form's rows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "qt/dialog_view.h"

class QTableWidget;

namespace kx {

class TableDialog : public DialogView {
 public:
  TableDialog(DialogForm& form, const Control& table,
              const std::vector<std::string>& headings,
              std::function<void(const std::function<void()>&)> handle,
              QWidget* owner);
  QTableWidget* Table() const { return table_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  // Places the table and puts the rows in when they changed: numbers line
  // up on their right edge, the text of `leftColumn` (-1 for none) on its
  // left.
  void ShowRows(const std::vector<std::vector<std::string>>& cells,
                int leftColumn);

  std::function<void(const std::function<void()>&)> handle_;
  QTableWidget* table_ = nullptr;
  bool syncing_ = false;

 private:
  // It takes the height the window grew by, and its width too unless it
  // stands right of a picture, which takes that.
  void PlaceTable();
  const Control& control_;
  // None until the first rows are shown: an empty table still sizes its
  // columns to their headings then.
  std::optional<std::vector<std::vector<std::string>>> shownCells_;
};

}  // namespace kx
