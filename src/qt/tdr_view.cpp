// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/tdr_view.h"

#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

#include "qt/form_view.h"
#include "qt/table_cells.h"

namespace kx {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TdrView::TdrView(TdrForm& form,
                 std::function<void(const std::function<void()>&)> handle,
                 QWidget* owner)
    : DialogView(form, handle, owner), form_(form), handle_(std::move(handle)) {
  if (SmithCanvas* chart = Canvas()) chart->Stretch(true);
  table_ = new QTableWidget(this);
  table_->setObjectName(Q(form.tblTdrFaults.name));
  table_->setAccessibleName(Q(form.tblTdrFaults.accessibleName));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->setVisible(false);
  // Rows as tall as their text needs, so that more of them show.
  table_->verticalHeader()->setDefaultSectionSize(
      table_->fontMetrics().height() + 6);
  table_->setColumnCount(static_cast<int>(form.headings.size()));
  QStringList headings;
  for (const std::string& h : form.headings) headings << Q(h);
  table_->setHorizontalHeaderLabels(headings);
  table_->horizontalHeader()->setStretchLastSection(true);
  // A click on a row puts the cursor on its fault; the table keeps no
  // selection of its own.
  connect(table_, &QTableWidget::cellClicked, this, [this](int row, int) {
    if (syncing_ || !form_.selectRow) return;
    handle_([this, row] { form_.selectRow(row); });
    table_->clearSelection();
  });
  Sync();
}

void TdrView::PlaceTable() {
  const QRect g = Placed(form_.tblTdrFaults);
  // The table also takes the height the window grew by.
  const int dy = std::max(0, height() - Px(form_.clientHeight));
  const QRect grown = g.adjusted(0, 0, 0, dy);
  if (table_->geometry() != grown) table_->setGeometry(grown);
}

void TdrView::Sync() {
  if (syncing_ || (!form_.visible && isHidden())) return;
  syncing_ = true;
  if (table_) {
    PlaceTable();
    if (shownCells_ != form_.cells) {
      ShowCells(*table_, form_.cells, -1);
      shownCells_ = form_.cells;
    }
  }
  DialogView::Sync();
  syncing_ = false;
}

void TdrView::resizeEvent(QResizeEvent* e) {
  DialogView::resizeEvent(e);
  if (table_) PlaceTable();
}

}  // namespace kx
