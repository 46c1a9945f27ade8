// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reference_files.h"

#include <filesystem>
#include <optional>
#include <string>

#include "app/chart_choices.h"
#include "core/control.h"
#include "core/regular_file.h"
#include "core/shown_text.h"
#include "core/tr.h"
#include "files/reference_file.h"
#include "model/app.h"

namespace kx {

namespace {

// Loads measurement files as reference traces for the chart and drops them again. Opening goes
// from the dialog through a size-limited read to the parse, and a read or parse that fails warns
// and returns before the list is touched. Both handlers sync the menu entry and redraw the chart
// after changing the list.
std::string RefFilter() {
  return Tr("Files", "Reference files") +
         " (*.s1p *.s2p *.csv)|*.s1p;*.s2p;*.csv|" + Tr("Files", "All files") +
         " (*)|*|";
}

// Far more than a measurement file of a million points; the points kept
// are fewer still (kReferencePoints).
constexpr size_t kReferenceFileLimit = 64 << 20;
// Characters of a file name the legend shows at most.
constexpr size_t kLegendName = 40;

void Warn(App& app, const std::string& name, const std::string& reason) {
  app.io.dialogs->Message(Tr("Files", "The reference could not be read from") +
                              "\n" + ShownText(name) + "\n\n" + reason,
                          Tr("Messages", "Warning"), MsgIcon::Exclamation);
}

void SyncMenu(App& app) {
  if (MenuEntry* e = app.form.FindMenuEntry("mnuClearRefs"))
    e->enabled = !app.chart.references.empty();
}

}  // namespace

void OnOpenReference(App& app) {
  const std::optional<std::string> chosen =
      app.io.dialogs->OpenFile(RefFilter(), "");
  // No name or an empty one ends here without a warning.
  if (!chosen || chosen->empty()) return;
  const std::string& name = *chosen;
  // With kMaxReferences held the chosen file is not even read; no older trace is evicted to make
  // room.
  if (app.chart.references.size() >= static_cast<size_t>(kMaxReferences)) {
    Warn(app, name,
         Tr("Files",
            "Four references are held already; File > Clear References drops "
            "them"));
    return;
  }
  std::string text, reason;
  if (ReadRegularFile(name, kReferenceFileLimit, text, reason) !=
      FileRead::Read) {
    Warn(app, name, reason);
    return;
  }
  ReferenceData data;
  // The present mode goes in as a flag, but the trace's kind is taken from data.reflection below.
  if (!ReadReference(name, text, app.modeState.mode == Mode::Transmission, data,
                     reason)) {
    Warn(app, name, reason);
    return;
  }
  ReferenceTrace ref;
  // The legend's width follows its longest name: a long one is shortened.
  ref.name =
      ShownText(std::filesystem::path(name).filename().string(), kLegendName);
  // The points are moved out, so `data` must not be read for them after this.
  ref.freq = std::move(data.freq);
  ref.level = std::move(data.level);
  ref.reflection = data.reflection;
  app.chart.references.push_back(std::move(ref));
  SyncMenu(app);
  RedrawShown(app);
}

void OnClearReferences(App& app) {
  app.chart.references.clear();
  SyncMenu(app);
  RedrawShown(app);
}

}  // namespace kx
