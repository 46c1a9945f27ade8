// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/table_cells.h"

#include <QTableWidget>

namespace kx {

// Fills the table in place, making an item only where a cell has none and changing text only where
// it differs. Only the row count is set here, so the caller must have set the columns.
void ShowCells(QTableWidget& table,
               const std::vector<std::vector<std::string>>& cells,
               int leftColumn) {
  table.setRowCount(static_cast<int>(cells.size()));
  for (int r = 0; r < static_cast<int>(cells.size()); ++r)
    for (int c = 0; c < static_cast<int>(cells[r].size()); ++c) {
      const QString text = QString::fromStdString(cells[r][c]);
      QTableWidgetItem* item = table.item(r, c);
      if (!item) {
        item = new QTableWidgetItem;
        // The table owns the item from here and deletes it when its row goes.
        table.setItem(r, c, item);
      }
      if (item->text() != text) item->setText(text);
      item->setTextAlignment(c == leftColumn
                                 ? Qt::AlignLeft | Qt::AlignVCenter
                                 : Qt::AlignRight | Qt::AlignVCenter);
    }
  table.resizeColumnsToContents();
}

}  // namespace kx
