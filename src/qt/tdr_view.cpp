// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/tdr_view.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kx {

TdrView::TdrView(TdrForm& form,
                 std::function<void(const std::function<void()>&)> handle,
                 QWidget* owner)
    : TableDialog(form, form.tblTdrFaults, form.headings, std::move(handle),
                  owner),
      form_(form) {
  if (SmithCanvas* chart = Canvas()) chart->Stretch(true);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->horizontalHeader()->setStretchLastSection(true);
  // Rows as tall as their text needs, so that more of them show.
  table_->verticalHeader()->setDefaultSectionSize(
      table_->fontMetrics().height() + 6);
  // A click on a row puts the cursor on its fault; the table keeps no
  // selection of its own.
  connect(table_, &QTableWidget::cellClicked, this, [this](int row, int) {
    if (syncing_ || !form_.selectRow) return;
    handle_([this, row] { form_.selectRow(row); });
    table_->clearSelection();
  });
  Sync();
}

void TdrView::Sync() {
  if (syncing_ || (!form_.visible && isHidden())) return;
  syncing_ = true;
  ShowRows(form_.cells, -1);
  DialogView::Sync();
  syncing_ = false;
}

}  // namespace kx
