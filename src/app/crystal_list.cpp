// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/crystal_list.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>

#include "core/errno_text.h"
#include "core/numbers.h"
#include "core/regular_file.h"
#include "core/shown_text.h"
#include "core/time_text.h"
#include "core/tr.h"
#include "files/crystal_list_file.h"
#include "files/file_lock.h"
#include "files/file_names.h"
#include "files/file_write.h"
#include "model/app.h"
#include "readouts/crystal_readouts.h"

namespace kx {

namespace {

// Holds the numbered crystals in app.crystal.list and mirrors them in a file and in the list
// window. A change to the list goes through Keep, which merges it with the file, and then through
// ShowCrystalList, which rebuilds the table, the selection, the spread and the buttons.
// OpenCrystalList sets the path and the baseline for merging, so it has to run before a change can
// reach the disk. The selection is held as crystal numbers rather than rows, so it survives
// sorting and deletion.
std::string ExportFilter() {
  return Tr("Crystal list", "Crystal list") + " (*.csv)|*.csv|";
}
void Warn(App& app, const std::string& text) {
  app.io.dialogs->Message(text, Tr("Messages", "Warning"),
                          MsgIcon::Exclamation);
}

// Merges this run's changes into the file as it is now and writes it back.
bool SaveMerged(App& app, std::string& reason) {
  // listKept is the baseline: the list as last read or saved. Comparing it with the current list
  // is what tells this run's additions and deletions from entries that were already in the file.
  std::vector<CrystalEntry> merged;
  if (!SaveCrystalListMerged(app.crystal.listPath, app.crystal.listKept,
                             app.crystal.list, merged, reason))
    return false;
  // On success the list and its baseline both become the merged result, so the next save starts
  // with no pending changes. The copy has to come before the move, which empties merged. On
  // failure neither is touched, and the changes stay pending.
  app.crystal.list = merged;
  app.crystal.listKept = std::move(merged);
  return true;
}

// After every change, so nothing is lost on a crash. What cannot be saved
// stays in the list and goes with the next change that can.
void Keep(App& app) {
  // An empty path means that no file is kept, either by choice or because OpenCrystalList gave the
  // file up. The list then lives in memory for this run.
  if (app.crystal.listPath.empty()) return;
  std::string reason;
  if (!SaveMerged(app, reason))
    Warn(app, Fill(Tr("Crystal list",
                      "The crystal list could not be saved to\n%1\n\n%2"),
                   {ShownText(app.crystal.listPath), reason}));
}

// The text of a value in its column, as the crystal frame writes it.
std::string Cell(const CrystalEntry& e, int column, const Locale& loc) {
  if (column == 0) return std::to_string(e.number);
  if (column == 1) return e.time;
  // Columns 0 and 1 are the number and the time, so the values start at column 2: column 2 reads
  // v[0] and column 5 reads v[3]. Before uses the same offset, and the two must stay in step with
  // the window's headings.
  const int k = column - 2;
  const double v = e.values.v[k];
  switch (k) {
    case kCrystalRm:
      return FormatEngineering(v, "\u03a9", loc);
    case kCrystalLm:
      return FormatEngineering(v, "H", loc);
    case kCrystalCm:
    case kCrystalC0:
      return FormatEngineering(v, "F", loc);
    default:  // fs, fp, Q
      return FormatGrouped(v, loc);
  }
}

// Compares by one column and falls back to the crystal number on a tie, so crystals 3 and 5 with
// the same value come out as 3, 5. Column 0 goes straight to the number. Times compare as text,
// which is also their time order because OnCrystalAdd writes them from year down to second.
bool Before(const CrystalEntry& a, const CrystalEntry& b, int column) {
  if (column == 1 && a.time != b.time) return a.time < b.time;
  if (column >= 2) {
    const double x = a.values.v[column - 2], y = b.values.v[column - 2];
    if (x != y) return x < y;
  }
  return a.number < b.number;
}

// Stores the numbers sorted and without duplicates, so {7, 3, 7} becomes {3, 7}. ShowCrystalList
// finds selected crystals by binary search and depends on this order.
void Select(App& app, std::vector<int> numbers) {
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  app.windows.crystalListForm.selected = std::move(numbers);
  ShowCrystalList(app);
}

}  // namespace

// The handlers capture the App by reference, so it must outlive the form. The closing
// ShowCrystalList gives the table and buttons a valid state before the first click.
void WireCrystalList(App& a) {
  a.form.cmdXtalAdd.click = [&a] { OnCrystalAdd(a); };
  if (MenuEntry* e = a.form.FindMenuEntry("mnuXtalList"))
    e->click = [&a] { OnCrystalListOpen(a); };
  CrystalListForm& l = a.windows.crystalListForm;
  l.cmdXtalDelete.click = [&a] { OnCrystalDelete(a); };
  l.cmdXtalExport.click = [&a] { OnCrystalExport(a); };
  l.headingClick = [&a](int column) { OnCrystalSort(a, column); };
  l.selectRows = [&a](const std::vector<int>& rows) {
    OnCrystalSelect(a, rows);
  };
  ShowCrystalList(a);
}

void OpenCrystalList(App& app, const std::string& path) {
  app.crystal.list.clear();
  app.windows.crystalListForm.selected.clear();
  app.crystal.listPath = path;
  if (!path.empty()) {
    std::string reason;
    FileRead read = FileRead::Missing;
    const bool listed =
        ReadCrystalListFile(path, app.crystal.list, read, reason);
    // A file that could not be read may still hold a good list, so it stays where it is and the
    // path is dropped, which turns Keep into a no-op.
    if (!listed && read == FileRead::Unreadable) {
      // What cannot be read is not written over either.
      app.crystal.listPath.clear();
      Warn(app, Fill(Tr("Crystal list",
                        "The crystal list could not be read from\n%1\n\n%2"
                        "\n\nCrystals added now are not kept."),
                     {ShownText(path), reason}));
    } else if (!listed) {
      // Drops whatever entries the failed read may have left behind.
      app.crystal.list.clear();
      std::string aside =
          path + ".damaged-" +
          LocalTimeText(app.session.WallSeconds(), "%Y%m%d-%H%M%S");
      std::error_code ec;
      // Looks for a name not yet taken, adding -2, then -3 and so on, because a rename could
      // replace an earlier file set aside within the same second. With the error code overload a
      // failing check ends the loop instead of throwing.
      for (int k = 2; std::filesystem::exists(aside, ec); ++k)
        aside = path + ".damaged-" +
                LocalTimeText(app.session.WallSeconds(), "%Y%m%d-%H%M%S") +
                "-" + std::to_string(k);
      if (std::rename(path.c_str(), aside.c_str()) == 0) {
        Warn(app, Fill(Tr("Crystal list",
                          "The crystal list\n%1\nis damaged: %2.\n\nIt was "
                          "set aside as\n%3\nand the list starts empty."),
                       {ShownText(path), reason, ShownText(aside)}));
      } else {
        // errno is read first, before another call can change it. Clearing the path then keeps
        // later changes from being written over the damaged file.
        const std::string why = ErrnoText(errno);
        app.crystal.listPath.clear();
        Warn(app, Fill(Tr("Crystal list",
                          "The crystal list\n%1\nis damaged: %2.\n\nIt "
                          "could not be set aside (%3), so it is left as it "
                          "is and crystals added now are not kept."),
                       {ShownText(path), reason, why}));
      }
    }
  }
  // Must follow the reading and any clearing above: with baseline and list equal, this run has no
  // changes of its own yet.
  app.crystal.listKept = app.crystal.list;
  ShowCrystalList(app);
}

void OnCrystalAdd(App& app) {
  if (!app.form.cmdXtalAdd.enabled || !app.crystal.shown.Complete()) {
    // The button is disabled then; a click that slips through says why.
    Warn(app, Fill(Tr("Crystal list", "The crystal cannot be added: %1"),
                   {app.form.cmdXtalAdd.tooltip}));
    return;
  }
  CrystalEntry e;
  // The new number is one above the highest in the list: 1, 2 and 5 give 6. Gaps left by deleted
  // crystals are not filled.
  for (const CrystalEntry& x : app.crystal.list)
    e.number = std::max(e.number, x.number);
  ++e.number;
  e.time = LocalTimeText(app.session.WallSeconds(), "%Y-%m-%d %H:%M:%S");
  e.values = app.crystal.shown;
  app.crystal.list.push_back(e);
  // Saving comes before showing because a successful merge replaces the list, possibly with
  // entries that were not in it before.
  Keep(app);
  app.windows.crystalListForm.visible = true;
  ShowCrystalList(app);
}

void OnCrystalListOpen(App& app) {
  app.windows.crystalListForm.visible = true;
  ShowCrystalList(app);
}

void OnCrystalDelete(App& app) {
  // Copied out as a set, for quick lookup while erasing and because the selection itself is
  // cleared below.
  const std::set<int> gone(app.windows.crystalListForm.selected.begin(),
                           app.windows.crystalListForm.selected.end());
  if (gone.empty()) return;
  std::erase_if(app.crystal.list, [&](const CrystalEntry& e) {
    return gone.count(e.number) != 0;
  });
  app.windows.crystalListForm.selected.clear();
  Keep(app);
  ShowCrystalList(app);
}

void OnCrystalExport(App& app) {
  const std::optional<std::string> chosen =
      app.io.dialogs->SaveFile(ExportFilter(), "crystals.csv");
  if (!chosen || chosen->empty()) return;
  // The default extension is taken from the same filter text the dialog was given, so the two
  // cannot drift apart.
  const std::string name =
      WithDefaultExtension(*chosen, FilterExtension(ExportFilter()));
  std::string reason;
  // Hands over the whole list in its stored order, whatever the window's sorting and selection.
  if (!ReplaceFile(name, CrystalListText(app.crystal.list), reason))
    Warn(app, Fill(Tr("Crystal list",
                      "The crystal list could not be exported to\n%1\n\n%2"),
                   {ShownText(name), reason}));
}

void OnCrystalSort(App& app, int column) {
  CrystalListForm& l = app.windows.crystalListForm;
  // Cell and Before index the values with column - 2, so a column without a heading must not
  // become the sort column.
  if (column < 0 || column >= static_cast<int>(l.headings.size())) return;
  // Compares with the old sortColumn, so it has to come before the assignment below. A first click
  // on a column sorts upwards, a second one downwards.
  l.descending = column == l.sortColumn ? !l.descending : false;
  l.sortColumn = column;
  ShowCrystalList(app);
}

void OnCrystalSelect(App& app, const std::vector<int>& rows) {
  std::vector<int> numbers;
  // Rows refer to the table as last built, so they are turned into numbers before Select rebuilds
  // it. Rows out of range are skipped.
  for (int r : rows)
    if (r >= 0 &&
        r < static_cast<int>(app.windows.crystalListForm.rowNumbers.size()))
      numbers.push_back(app.windows.crystalListForm.rowNumbers[r]);
  Select(app, std::move(numbers));
}

void ShowCrystalList(App& app) {
  CrystalListForm& l = app.windows.crystalListForm;
  const Locale& loc = app.io.locale;
  // Sorts pointers, leaving the list itself in stored order. They stay valid because nothing here
  // changes the list.
  std::vector<const CrystalEntry*> order;
  for (const CrystalEntry& e : app.crystal.list) order.push_back(&e);
  std::sort(order.begin(), order.end(),
            [&](const CrystalEntry* a, const CrystalEntry* b) {
              // Descending order swaps the arguments instead of negating the result: a negated
              // comparison would put equal entries before each other, which std::sort does not
              // allow.
              return l.descending ? Before(*b, *a, l.sortColumn)
                                  : Before(*a, *b, l.sortColumn);
            });
  l.cells.clear();
  l.rowNumbers.clear();
  for (const CrystalEntry* e : order) {
    std::vector<std::string> row;
    for (int c = 0; c < static_cast<int>(l.headings.size()); ++c)
      row.push_back(Cell(*e, c, loc));
    l.cells.push_back(std::move(row));
    l.rowNumbers.push_back(e->number);
  }
  // Only rows still in the list stay selected.
  std::erase_if(l.selected, [&](int n) {
    return std::find(l.rowNumbers.begin(), l.rowNumbers.end(), n) ==
           l.rowNumbers.end();
  });

  double lo = 0, hi = 0;
  int count = 0;
  for (const CrystalEntry& e : app.crystal.list) {
    // Works because Select sorted the numbers and the erase above keeps their order.
    if (!std::binary_search(l.selected.begin(), l.selected.end(), e.number))
      continue;
    const double fs = e.values.v[kCrystalFs];
    // The first selected crystal sets both ends. Values of 9998100, 9998400 and 9998250 give lo
    // 9998100, hi 9998400 and a spread of 300 Hz.
    lo = count == 0 ? fs : std::min(lo, fs);
    hi = count == 0 ? fs : std::max(hi, fs);
    ++count;
  }
  l.lblXtalSpread.caption =
      count < 2
          ? Tr("Crystal list",
               "Select two or more crystals for the spread of fs")
          : Fill(Tr("Crystal list",
                    "Spread of fs over the %1 selected: %2 Hz (%3 to %4 Hz)"),
                 {std::to_string(count), FormatGrouped(hi - lo, loc),
                  FormatGrouped(lo, loc), FormatGrouped(hi, loc)});
  l.cmdXtalDelete.enabled = !l.selected.empty();
  l.cmdXtalDelete.tooltip =
      l.selected.empty()
          ? Tr("Crystal list", "Select the crystals to delete")
          : Tr("Crystal list", "Delete the selected crystals from the list");
  l.cmdXtalExport.enabled = !app.crystal.list.empty();
  l.cmdXtalExport.tooltip =
      app.crystal.list.empty()
          ? Tr("Crystal list", "The list is empty")
          : Tr("Crystal list", "Write the list to a CSV file");
}

}  // namespace kx
