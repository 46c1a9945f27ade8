// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/table_dialog.h"

#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

#include "qt/form_view.h"

namespace kx {

namespace {
// Builds a read-only table inside a dialog and keeps its place and contents in step with the form.
// ShowRows places the table and refills it only when the rows differ from those last shown; a
// resize only places it.
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// The table's Control is kept by reference and read at each placing, so it must outlive the
// dialog.
TableDialog::TableDialog(
    DialogForm& form, const Control& table,
    const std::vector<std::string>& headings,
    std::function<void(const std::function<void()>&)> handle, QWidget* owner)
    : DialogView(form, handle, owner),
      handle_(std::move(handle)),
      control_(table) {
  table_ = new QTableWidget(this);
  table_->setObjectName(Q(table.name));
  table_->setAccessibleName(Q(table.accessibleName));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->verticalHeader()->setVisible(false);
  table_->setColumnCount(static_cast<int>(headings.size()));
  QStringList labels;
  for (const std::string& h : headings) labels << Q(h);
  table_->setHorizontalHeaderLabels(labels);
}

void TableDialog::PlaceTable() {
  // Growth only: a window 360 pixels wide on a form of 300 gives 60, one of 280 gives 0, so a
  // smaller window does not shrink the table.
  const int dx = std::max(0, width() - Px(form().clientWidth));
  const int dy = std::max(0, height() - Px(form().clientHeight));
  const QRect g = Placed(control_).adjusted(0, 0, Canvas() ? 0 : dx, dy);
  if (table_->geometry() != g) table_->setGeometry(g);
}

void TableDialog::ShowRows(const std::vector<std::vector<std::string>>& cells,
                           int leftColumn) {
  PlaceTable();
  // Only the cells are compared, so a new leftColumn with the same rows changes nothing.
  if (shownCells_ && *shownCells_ == cells) return;
  table_->setRowCount(static_cast<int>(cells.size()));
  for (int r = 0; r < static_cast<int>(cells.size()); ++r)
    for (int c = 0; c < static_cast<int>(cells[r].size()); ++c) {
      const QString text = Q(cells[r][c]);
      QTableWidgetItem* item = table_->item(r, c);
      if (!item) {
        item = new QTableWidgetItem;
        table_->setItem(r, c, item);
      }
      if (item->text() != text) item->setText(text);
      item->setTextAlignment(c == leftColumn
                                 ? Qt::AlignLeft | Qt::AlignVCenter
                                 : Qt::AlignRight | Qt::AlignVCenter);
    }
  table_->resizeColumnsToContents();
  shownCells_ = cells;
}

void TableDialog::resizeEvent(QResizeEvent* e) {
  DialogView::resizeEvent(e);
  // table_ is null until the constructor's body has made it.
  if (table_) PlaceTable();
}

}  // namespace kx
