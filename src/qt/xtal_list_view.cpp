// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/xtal_list_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <algorithm>
#include <set>

#include "qt/form_view.h"
#include "qt/table_cells.h"

namespace kx {

namespace {
// Mirrors the crystal list form in a table widget. Heading clicks and selection changes go to the
// form's callbacks through the handler, and Sync copies cells, sort indicator, selection and
// enabled state back from the form. Both directions share syncing_: it is set while Sync writes to
// the widgets, so that the signals this raises are not taken for the user's input.
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

XtalListView::XtalListView(
    XtalListForm& form,
    std::function<void(const std::function<void()>&)> handle, QWidget* owner)
    : DialogView(form, handle, owner), form_(form), handle_(std::move(handle)) {
  table_ = new QTableWidget(this);
  table_->setObjectName(Q(form.tblXtal.name));
  table_->setAccessibleName(Q(form.tblXtal.accessibleName));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->verticalHeader()->setVisible(false);
  table_->setColumnCount(static_cast<int>(form.headings.size()));
  QStringList headings;
  for (const std::string& h : form.headings) headings << Q(h);
  table_->setHorizontalHeaderLabels(headings);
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
    std::vector<int> rows;
    for (const QModelIndex& i : table_->selectionModel()->selectedRows())
      rows.push_back(i.row());
    // selectedRows() promises no order, so the positions are sorted before the form gets them.
    std::sort(rows.begin(), rows.end());
    handle_([this, rows] { form_.selectRows(rows); });
  });
  Sync();
}

void XtalListView::PlaceTable() {
  const Control& t = form_.tblXtal;
  // The table takes the room the window grew by.
  const int dx = std::max(0, width() - Px(form_.clientWidth));
  const int dy = std::max(0, height() - Px(form_.clientHeight));
  // With Px(clientWidth) at 600, a window 700 wide gives dx = 100 and one 500 wide gives 0, so the
  // table never shrinks below its designed size.
  const QRect g(Px(t.left), Px(t.top), Px(t.width) + dx, Px(t.height) + dy);
  if (table_->geometry() != g) table_->setGeometry(g);
}

void XtalListView::Sync() {
  // A hidden dialog skips the work while its form is invisible; one still on screen when its form
  // turns invisible is synced all the same.
  if (syncing_ || (!form_.visible && isHidden())) return;
  syncing_ = true;
  if (table_) {
    PlaceTable();
    if (shownCells_ != form_.cells) {
      // Numbers line up on their right edge, the time on its left.
      ShowCells(*table_, form_.cells, 1);
      shownCells_ = form_.cells;
    }
    QHeaderView* h = table_->horizontalHeader();
    const Qt::SortOrder order =
        form_.descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (h->sortIndicatorSection() != form_.sortColumn ||
        h->sortIndicatorOrder() != order)
      h->setSortIndicator(form_.sortColumn, order);
    // The selection is the model's.
    const std::set<int> want(form_.selected.begin(), form_.selected.end());
    QItemSelection sel;
    // form_.selected holds row numbers, not table positions. With rowNumbers {3, 1, 2} and
    // selected {1}, the table row at position 1 is marked. The range spans every column, as the
    // table selects whole rows.
    for (int r = 0; r < static_cast<int>(form_.rowNumbers.size()); ++r)
      if (want.count(form_.rowNumbers[r]))
        sel.select(table_->model()->index(r, 0),
                   table_->model()->index(r, table_->columnCount() - 1));
    QItemSelectionModel* m = table_->selectionModel();
    if (m->selection() != sel)
      m->select(sel, QItemSelectionModel::ClearAndSelect);
    if (table_->isEnabled() != form_.tblXtal.enabled)
      table_->setEnabled(form_.tblXtal.enabled);
  }
  DialogView::Sync();
  syncing_ = false;
}

// Places the table at once, so it follows the window without waiting for the next Sync.
void XtalListView::resizeEvent(QResizeEvent* e) {
  DialogView::resizeEvent(e);
  if (table_) PlaceTable();
}

}  // namespace kx
