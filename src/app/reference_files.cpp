// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reference_files.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/chart_choices.h"
#include "core/control.h"
#include "core/errno_text.h"
#include "files/reference_file.h"
#include "model/app.h"

namespace kx {

namespace {

const char kRefFilter[] =
    "Reference files (*.s1p *.s2p *.csv)|*.s1p;*.s2p;*.csv|All files (*)|*|";

void Warn(App& app, const std::string& name, const std::string& reason) {
  app.io.dialogs->Message(
      "The reference could not be read from\n" + name + "\n\n" + reason,
      "Warning", MsgIcon::Exclamation);
}

void SyncMenu(App& app) {
  if (MenuEntry* e = app.form.FindMenuEntry("mnuClearRefs"))
    e->enabled = !app.references.empty();
}

}  // namespace

void OnOpenReference(App& app) {
  const std::optional<std::string> chosen =
      app.io.dialogs->OpenFile(kRefFilter, "");
  if (!chosen || chosen->empty()) return;
  const std::string& name = *chosen;
  if (app.references.size() >= static_cast<size_t>(kMaxReferences)) {
    Warn(app, name,
         "Four references are held already; File > Clear References drops "
         "them");
    return;
  }
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    Warn(app, name, ErrnoText(errno));
    return;
  }
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) {
    Warn(app, name, ErrnoText(errno));
    return;
  }
  ReferenceData data;
  std::string reason;
  if (!ReadReference(name, text, app.mode == Mode::Transmission, data,
                     reason)) {
    Warn(app, name, reason);
    return;
  }
  ReferenceTrace ref;
  ref.name = std::filesystem::path(name).filename().string();
  ref.freq = std::move(data.freq);
  ref.level = std::move(data.level);
  ref.reflection = data.reflection;
  app.references.push_back(std::move(ref));
  SyncMenu(app);
  RedrawShown(app);
}

void OnClearReferences(App& app) {
  app.references.clear();
  SyncMenu(app);
  RedrawShown(app);
}

}  // namespace kx
