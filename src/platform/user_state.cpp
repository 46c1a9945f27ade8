// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user_state.h"

#include <QFile>
#include <QStandardPaths>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "core/regular_file.h"
#include "core/shown_text.h"
#include "core/tr.h"
#include "files/file_write.h"

namespace kx {

namespace {
// Keeps the user's choices between runs as keys and values in one state file. The constructor
// fills entries_ from it, getters look there, and setters pass their changes to Store, which
// queues them in pending_ and calls Save. Save reads the file again, lays the queue over it and
// replaces the file if the text changed. A file found too large at the start is left alone for the
// whole run, and changes are then dropped.
constexpr const char* kWidth = "window/width";
constexpr const char* kHeight = "window/height";
constexpr const char* kMaximised = "window/maximised";
constexpr const char* kFolder = "files/folder";
constexpr const char* kCapacitor = "signCheck/capacitorPf";
constexpr const char* kPort = "port/choice";
constexpr const char* kPortKeys = "port/settingsKeys";
constexpr const char* kSwrTop = "chart/swrScale";
constexpr const char* kLegend = "chart/legend";
constexpr const char* kAverage = "sweep/average";

StateValue TextValue(const QString& text) {
  return {text.toStdString(), false};
}
StateValue NumberValue(int n) { return {std::to_string(n), false}; }
StateValue TruthValue(bool b) { return {b ? "true" : "false", false}; }
// Device names are bytes: kept as such, never decoded.
StateValue BytesValue(const std::string& s) { return {s, true}; }

}  // namespace

UserState::UserState(const QString& path)
    : path_(QFile::encodeName(path).toStdString()) {
  // Read once, whole, through the reader that refuses what is no regular
  // file: a FIFO in its place must not hold the start.
  std::string bytes, reason;
  const FileRead read = ReadRegularFile(path_, kStateFileLimit, bytes, reason);
  if (read == FileRead::TooLarge) {
    problem_ = Fill(
        Tr("Messages",
           "%1 is larger than %2, the limit for it: Korvex neither reads nor "
           "writes it in this run, so the window's size, the last folder, the "
           "port chosen in the Port menu, the chart's and averaging choices "
           "and the sweep set up in the window are not remembered. Remove the "
           "file to start afresh."),
        {ShownText(path_), LimitText(kStateFileLimit)});
    return;
  }
  if (read == FileRead::Read) entries_ = ParseStateText(bytes);
  // Reached also when the file is missing or unreadable: there is nothing to remember yet, but
  // changes are still taken and saving is tried.
  used_ = true;
}

UserState::~UserState() = default;

QString UserState::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
         "/state.ini";
}

// The pointer leads into entries_, which Save may replace whole: do not hold it across a Store.
const StateValue* UserState::Find(const char* key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

// A missing key and an empty value look the same here; callers that must tell them apart use Find.
std::string UserState::Text(const char* key) const {
  const StateValue* v = Find(key);
  return v ? v->text : std::string();
}

std::optional<int> UserState::Int(const char* key) const {
  const std::string text = Text(key);
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  // from_chars takes no leading plus, so one is removed first: " +12 " reads as 12. The whole text
  // must be a number that fits an int, so "12px" gives nothing.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int n = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size())
    return std::nullopt;
  return n;
}

void UserState::Store(
    std::initializer_list<std::pair<const char*, std::optional<StateValue>>>
        changes) {
  if (!used_) return;
  // A later change to a key replaces the one still waiting. An empty optional is kept too, as the
  // order to remove the key.
  for (const auto& [key, value] : changes) pending_[key] = value;
  std::string reason;
  if (Save(reason)) {
    pending_.clear();
    warned_ = false;
    return;
  }
  // One warning per run of failures: a save that succeeds arms it again. Without a handler warned_
  // stays unset, so the first failure after one is set is still told.
  if (warned_ || !warn_) return;
  warned_ = true;
  warn_(Fill(Tr("Messages",
                "What Korvex remembers for the next run could not be saved "
                "to\n%1\n\n%2\n\nIt is tried again at the next change."),
             {ShownText(path_), reason}));
}

bool UserState::Save(std::string& reason) {
  // The file as it is now, so that what another copy of the program wrote
  // since is kept, with the changes it has not taken yet.
  std::string bytes;
  const FileRead now = ReadRegularFile(path_, kStateFileLimit, bytes, reason);
  // If the file has gone missing, entries_ stays as it is, and everything remembered is written
  // out again.
  if (now == FileRead::Read) entries_ = ParseStateText(bytes);
  // Applied before knowing whether the file can be written, so that getters see the new values
  // even when saving fails.
  for (const auto& [key, value] : pending_)
    if (value)
      entries_[key] = *value;
    else
      entries_.erase(key);
  // What cannot be read is not written over: the changes hold for this run.
  namespace fs = std::filesystem;
  std::error_code ec;
  if (now == FileRead::Unreadable && fs::is_symlink(path_, ec))
    reason += " " + Fill(Tr("Messages", "(it leads to %1)"),
                         {ShownText(fs::weakly_canonical(path_, ec).string())});
  if (now != FileRead::Read && now != FileRead::Missing) return false;
  const std::string text = StateText(entries_);
  // Nothing to change on disk counts as saved, and the queue is emptied.
  if (now == FileRead::Read && text == bytes) return true;
  const fs::path folder = fs::path(path_).parent_path();
  // create_directories also returns false when the folder is already there, so only an error code
  // set with it is a failure.
  if (!folder.empty() && !fs::create_directories(folder, ec) && ec) {
    reason = ec.message();
    return false;
  }
  return ReplaceFile(path_, text, reason);
}

QSize UserState::WindowSize() const {
  // The file is the user's to edit: a size no window system makes is none.
  constexpr int kLargest = 32767;
  const std::optional<int> w = Int(kWidth), h = Int(kHeight);
  if (!w || !h || *w <= 0 || *h <= 0 || *w > kLargest || *h > kLargest)
    return {};
  return {*w, *h};
}

bool UserState::WindowMaximised() const { return Text(kMaximised) == "true"; }

void UserState::SetWindow(QSize normalSize, bool maximised) {
  // Without a valid size only the maximised flag is stored, and the last known width and height
  // survive.
  if (normalSize.isValid())
    Store({{kWidth, NumberValue(normalSize.width())},
           {kHeight, NumberValue(normalSize.height())},
           {kMaximised, TruthValue(maximised)}});
  else
    Store({{kMaximised, TruthValue(maximised)}});
}

QString UserState::Folder() const {
  return QString::fromStdString(Text(kFolder));
}

void UserState::SetFolder(const QString& folder) {
  // An empty folder does not erase the remembered one, and an unchanged one causes no save.
  if (folder.isEmpty() || folder == Folder()) return;
  Store({{kFolder, TextValue(folder)}});
}

QString UserState::SignCapacitor() const {
  return QString::fromStdString(Text(kCapacitor));
}

void UserState::SetSignCapacitor(const QString& pf) {
  if (pf.isEmpty() || pf == SignCapacitor()) return;
  Store({{kCapacitor, TextValue(pf)}});
}

std::optional<QString> UserState::CalBox(const std::string& box) const {
  const StateValue* v = Find(("calibration/" + box).c_str());
  if (!v) return std::nullopt;
  return QString::fromStdString(v->text);
}

void UserState::SetCalBox(const std::string& box, const QString& text) {
  // A box never stored differs from an empty text, so clearing it is remembered as an entry of its
  // own.
  if (CalBox(box) == text) return;
  Store({{("calibration/" + box).c_str(), TextValue(text)}});
}

// A stored text that does not decode gives the same answer as no stored choice.
std::optional<PortChoice> UserState::Port() const {
  if (!Find(kPort)) return std::nullopt;
  return DecodePortChoice(Text(kPort));
}

std::string UserState::PortKeys() const { return Text(kPortKeys); }

void UserState::SetPort(const PortChoice& choice, const std::string& fileKeys) {
  // Both keys go in one Store, so the choice is saved together with the settings it was made
  // against.
  Store({{kPort, BytesValue(EncodePortChoice(choice))},
         {kPortKeys, BytesValue(fileKeys)}});
}

void UserState::ForgetPort() {
  Store({{kPort, std::nullopt}, {kPortKeys, std::nullopt}});
}

int UserState::SwrTop() const {
  const int top = Int(kSwrTop).value_or(10);
  // Only 2, 3 and 10 come out: a stored 5, or a text that is no number, gives 10.
  return top == 3 || top == 2 ? top : 10;
}

bool UserState::Legend() const {
  // As the settings class reads a truth: only "false", "0" and nothing are
  // false.
  const StateValue* v = Find(kLegend);
  // A missing key shows the legend, while a key with an empty value hides it.
  if (!v) return true;
  QString t = QString::fromStdString(v->text).toLower();
  return !(t.isEmpty() || t == "0" || t == "false");
}

void UserState::SetChart(int swrTop, bool legend) {
  Store({{kSwrTop, NumberValue(swrTop)}, {kLegend, TruthValue(legend)}});
}

int UserState::AverageCount() const { return Int(kAverage).value_or(1); }

void UserState::SetAverageCount(int count) {
  Store({{kAverage, NumberValue(count)}});
}

namespace {
// The prefix keeps these keys apart from the fixed ones above: "start" is stored as "setup/start".
std::string SetupKey(const std::string& key) { return "setup/" + key; }
}  // namespace

std::string UserState::Setup(const std::string& key) const {
  return Text(SetupKey(key).c_str());
}

void UserState::SetSetup(const std::string& key, const std::string& value) {
  const std::string k = SetupKey(key);
  // Compared through Find, not Setup, so that an empty value for a key not yet there is still
  // stored.
  if (const StateValue* v = Find(k.c_str()); v && v->text == value) return;
  Store({{k.c_str(), StateValue{value, false}}});
}

void UserState::ForgetSetup(const std::string& key) {
  const std::string k = SetupKey(key);
  // Removing a key that is not there would only cost a needless save.
  if (Find(k.c_str())) Store({{k.c_str(), std::nullopt}});
}

}  // namespace kx
