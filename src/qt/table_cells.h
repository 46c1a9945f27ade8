// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog's table filled from its form's rows of texts.
#pragma once

#include <string>
#include <vector>

class QTableWidget;

namespace kx {

// Puts the rows into the table, resizing it to them: numbers line up on
// their right edge, the text of `leftColumn` (-1 for none) on its left.
void ShowCells(QTableWidget& table,
               const std::vector<std::vector<std::string>>& cells,
               int leftColumn);

}  // namespace kx
