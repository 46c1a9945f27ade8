// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/sweep_memory.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/marker_table.h"
#include "app/mode_select.h"
#include "app/point_count.h"
#include "core/control.h"
#include "core/numbers.h"
#include "files/touchstone.h"
#include "model/app.h"
#include "platform/user_state.h"

namespace kx {

namespace {

// Carries the window's sweep set-up between runs as texts in the user state. Limits, point count
// and memories are stored beside a text of the settings file's values they were set up under, and
// Restore puts them back only while that text still matches. Restore has to run before Remember,
// because it builds those texts, and it ends by calling Remember itself. Remember may be called
// often: Keep writes only values that differ from the last one stored in this run.
constexpr const char* kLimits = "limits";
constexpr const char* kLimitKeys = "limitKeys";
constexpr const char* kPoints = "points";
constexpr const char* kPointKeys = "pointKeys";
constexpr const char* kMode = "mode";
constexpr const char* kMemoryKeys = "memoryKeys";
constexpr const char* kKeepFrequency = "markersKeepFrequency";
constexpr const char* kMarkerTable = "markerTable";

std::string MemoryKey(size_t k) { return "memory" + std::to_string(k); }

// Two numbers "a b" as stored; false for anything else.
bool ReadPair(const std::string& text, double& a, double& b) {
  const char* p = text.c_str();
  char* end = nullptr;
  a = std::strtod(p, &end);
  // Empty text ends here, as strtod then leaves end at p, so limits that were never stored or were
  // forgotten leave the boxes alone.
  if (end == p || *end != ' ') return false;
  p = end + 1;
  b = std::strtod(p, &end);
  // Refuses a missing second number, anything after it, and the inf and nan that strtod accepts.
  return end != p && *end == '\0' && std::isfinite(a) && std::isfinite(b);
}

std::string CheckedMode(const App& app) {
  for (const ToolButton& b : app.form.toolbar)
    if (b.checked) return b.key;
  return {};
}

}  // namespace

void SweepMemory::Keep(const std::string& key, const std::string& value,
                       const std::string& keysKey, const std::string& keys) {
  const auto it = kept_.find(key);
  // An unchanged value leaves its keys entry alone too. The first call for a key in a run finds
  // nothing in kept_ and so writes.
  if (it != kept_.end() && it->second == value) return;
  kept_[key] = value;
  state_.SetSetup(key, value);
  if (!keysKey.empty()) state_.SetSetup(keysKey, keys);
}

std::string SweepMemory::Valid(const std::string& key,
                               const std::string& keysKey,
                               const std::string& keys) {
  const std::string stored = state_.Setup(key);
  // The texts are compared whole: a value kept under "Champ=100\nStep=1" is dropped once the file
  // gives Champ=200, though Step is the same.
  if (stored.empty() || state_.Setup(keysKey) == keys) return stored;
  // The settings file was edited after the window's value was remembered:
  // the newer intent wins.
  state_.ForgetSetup(key);
  state_.ForgetSetup(keysKey);
  return {};
}

void SweepMemory::Restore() {
  App& a = app_;
  MainForm& f = a.form;
  const Settings& s = a.settings;
  // These texts are made before anything is put back: settings.Champ is also what Remember stores
  // as the point count, so read later it might no longer be the file's value.
  limitKeys_ = "FMin=" + ExactNumber(a.limits.FullStart) +
               "\nFMax=" + ExactNumber(a.limits.FullStop);
  pointKeys_ =
      "Champ=" + std::to_string(s.Champ) + "\nStep=" + std::to_string(s.Step);
  memoryKeys_.clear();
  for (size_t k = 0; k < f.txtM.size(); ++k)
    memoryKeys_ += "F_M" + std::to_string(k) + "=" + ExactNumber(s.F_M[k]) +
                   (k + 1 < f.txtM.size() ? "\n" : "");

  if (const std::string points = Valid(kPoints, kPointKeys, pointKeys_);
      !points.empty()) {
    char* end = nullptr;
    const long n = std::strtol(points.c_str(), &end, 10);
    // The whole text must be a number: "201" is taken, "201x" and empty text are not.
    if (*end == '\0' && end != points.c_str())
      SetPointCount(a, static_cast<int32_t>(n));
  }
  double start = 0, stop = 0;
  if (ReadPair(Valid(kLimits, kLimitKeys, limitKeys_), start, stop)) {
    // As the Load event writes them; the first tick reads and checks them.
    SetText(f.txtStart, FormatLocale(start / 1000000, a.io.locale));
    SetText(f.txtStop, FormatLocale(stop / 1000000, a.io.locale));
  }
  bool memories = false;
  // One memory with text is enough to put back the whole set, so one stored as empty is emptied
  // again in the window.
  for (size_t k = 0; k < f.txtM.size(); ++k)
    memories = memories || !state_.Setup(MemoryKey(k)).empty();
  if (memories && state_.Setup(kMemoryKeys) == memoryKeys_) {
    for (size_t k = 0; k < f.txtM.size(); ++k)
      f.txtM[k].caption = state_.Setup(MemoryKey(k));
  } else if (memories) {
    for (size_t k = 0; k < f.txtM.size(); ++k) state_.ForgetSetup(MemoryKey(k));
    state_.ForgetSetup(kMemoryKeys);
  }
  // The marker choices: checked and unchecked as the View menu had them.
  if (const std::string keep = state_.Setup(kKeepFrequency); !keep.empty())
    SetKeepFrequency(a, keep != "false");
  // Any text but "true" reads as off here, while above any text but "false" reads as on; with
  // nothing stored, both choices stay as they are.
  if (const std::string table = state_.Setup(kMarkerTable); !table.empty())
    ShowMarkerTable(a, table == "true");
  const std::string mode = state_.Setup(kMode);
  // A mode that no button has, or whose button is already checked, selects nothing.
  for (const ToolButton& b : f.toolbar)
    if (b.key == mode && !b.checked) SelectMode(a, mode);
  // What was put back counts as stored.
  Remember();
}

void SweepMemory::Remember() {
  App& a = app_;
  // Written as ReadPair expects it: two numbers with one space between.
  Keep(kLimits,
       ExactNumber(a.limits.SweepStart) + " " + ExactNumber(a.limits.SweepStop),
       kLimitKeys, limitKeys_);
  Keep(kPoints, std::to_string(a.settings.Champ), kPointKeys, pointKeys_);
  // Mode and marker choices are kept without a keys text, so edits to the settings file do not
  // drop them.
  Keep(kMode, CheckedMode(a));
  const MenuEntry* table = a.form.FindMenuEntry("mnuMarkerTable");
  Keep(kKeepFrequency, a.markers.keepFrequency ? "true" : "false");
  Keep(kMarkerTable, table && table->checked ? "true" : "false");
  for (size_t k = 0; k < a.form.txtM.size(); ++k)
    Keep(MemoryKey(k), a.form.txtM[k].caption, kMemoryKeys, memoryKeys_);
}

}  // namespace kx
