// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/crystal_list_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <algorithm>
#include <set>

namespace kx {

// Shows the form's crystal table and sends heading clicks and new selections to the form's
// callbacks through handle_. Sync copies cells, sort mark and selection back from the form. While
// it does so syncing_ is set, so the table's own signals are not taken for the user's.
CrystalListView::CrystalListView(
    CrystalListForm& form,
    std::function<void(const std::function<void()>&)> handle, QWidget* owner)
    : TableDialog(form, form.tblXtal, form.headings, std::move(handle), owner),
      form_(form) {
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The model sorts; the header only shows by what.
  table_->horizontalHeader()->setSortIndicatorShown(true);
  table_->horizontalHeader()->setSectionsClickable(true);
  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) {
            if (syncing_ || !form_.headingClick) return;
            handle_([this, column] { form_.headingClick(column); });
          });
  connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
    if (syncing_ || !form_.selectRows) return;
    // These are positions in the table as shown, sorted because selectedRows promises no order.
    // The form's selected list holds row numbers instead, which Sync looks up through rowNumbers.
    std::vector<int> rows;
    for (const QModelIndex& i : table_->selectionModel()->selectedRows())
      rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    handle_([this, rows] { form_.selectRows(rows); });
  });
  Sync();
}

void CrystalListView::Sync() {
  if (syncing_ || (!form_.visible && isHidden())) return;
  syncing_ = true;
  // Numbers line up on their right edge, the time on its left.
  ShowRows(form_.cells, 1);
  QHeaderView* h = table_->horizontalHeader();
  const Qt::SortOrder order =
      form_.descending ? Qt::DescendingOrder : Qt::AscendingOrder;
  if (h->sortIndicatorSection() != form_.sortColumn ||
      h->sortIndicatorOrder() != order)
    h->setSortIndicator(form_.sortColumn, order);
  // The selection is the model's.
  const std::set<int> want(form_.selected.begin(), form_.selected.end());
  // With rowNumbers 3, 1, 2 and 1 selected, the table's second row is marked. The whole selection
  // is gathered first and set in one step.
  QItemSelection sel;
  for (int r = 0; r < static_cast<int>(form_.rowNumbers.size()); ++r)
    if (want.count(form_.rowNumbers[r]))
      sel.select(table_->model()->index(r, 0),
                 table_->model()->index(r, table_->columnCount() - 1));
  QItemSelectionModel* m = table_->selectionModel();
  if (m->selection() != sel)
    m->select(sel, QItemSelectionModel::ClearAndSelect);
  if (table_->isEnabled() != form_.tblXtal.enabled)
    table_->setEnabled(form_.tblXtal.enabled);
  // This must come after the table's changes: it clears syncing_ when it finishes, and a selection
  // set later would go to the model as the user's.
  DialogView::Sync();
  syncing_ = false;
}

}  // namespace kx
