// SPDX-License-Identifier: GPL-3.0-or-later
// The .csv export for impedance-plotting tools: frequency, return loss and
// phase per point, then the limits, in a fixed number form that does not
// follow the locale.
#pragma once

#include <string>
#include <vector>

namespace kx {

struct CsvPoint {
  double freq, returnLoss, phase;
};

// The whole file: a heading, one line per point (the frequency to whole Hz,
// return loss and phase to 2 decimals, halves to even), then start and
// stop.
std::string CsvText(const std::vector<CsvPoint>& points, float start,
                    float stop);

// The export with every column: the headings, each in double quotes, then
// one line per row, cells as given (an empty cell for no value), lines
// ended as the system ends them.
std::string CsvTable(const std::vector<std::string>& headings,
                     const std::vector<std::vector<std::string>>& rows);
// A number as a cell: the shortest text with "." that reads back as the
// same value, whatever the locale; empty where there is no finite value.
std::string CsvCell(double v);
std::string CsvCell(float v);

}  // namespace kx
