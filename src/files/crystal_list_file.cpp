// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/crystal_list_file.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "core/tr.h"
#include "files/file_lock.h"
#include "files/file_names.h"
#include "files/file_write.h"

namespace kx {

namespace {

// Writes the crystal list as comma-separated text, reads it back strictly, and merges one run's
// list with a file that another run may have changed. SaveCrystalListMerged ties these together:
// under a FileLock it reads the file as it is now, merges, and replaces the file with the result.
// The lock has to span all three steps, or a change written by another run between the read and
// the write would be lost.
constexpr std::string_view kHeading =
    "number,time,fs_Hz,Rm_ohm,Lm_H,Cm_F,fp_Hz,C0_F,Q";

// The shortest text that reads back as the same double.
std::string Number(double v) {
  // The exact round trip matters to MergeCrystalLists, which finds entries by ==: a value that
  // came back slightly different would look like one entry deleted and another added.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return {buf, res.ptr};
}

// Empty fields are kept, so "a,,b" gives three and an empty line gives one. A missing value thus
// shows up as a bad field and does not shift the ones after it.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> out;
  size_t at = 0;
  for (;;) {
    const size_t comma = line.find(',', at);
    out.push_back(line.substr(at, comma - at));
    if (comma == std::string_view::npos) return out;
    at = comma + 1;
  }
}

// Unlike a plain digit check this lets "inf" and "nan" through for a double, so the caller tests
// for finite values itself.
template <typename T>
bool Read(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto res = std::from_chars(text.data(), end, out);
  return !text.empty() && res.ec == std::errc{} && res.ptr == end;
}

// The time as written: digits and the separators of "2026-12-24 23:05:41".
bool TimeText(std::string_view t) {
  if (t.size() != 19) return false;
  for (size_t i = 0; i < t.size(); ++i) {
    const char want = i == 4 || i == 7     ? '-'
                      : i == 10            ? ' '
                      : i == 13 || i == 16 ? ':'
                                           : '0';
    // '0' in `want` stands for any digit. Only the shape is checked, not the calendar.
    if (want == '0' ? (t[i] < '0' || t[i] > '9') : t[i] != want) return false;
  }
  return true;
}

}  // namespace

std::string CrystalListText(const std::vector<CrystalEntry>& entries) {
  // An empty list still gets its heading, since ParseCrystalList refuses a text of no bytes.
  std::string out(kHeading);
  out += '\n';
  for (const CrystalEntry& e : entries) {
    out += std::to_string(e.number) + ',' + e.time;
    for (double v : e.values.v) out += ',' + Number(v);
    out += '\n';
  }
  return out;
}

bool ParseCrystalList(std::string_view text, std::vector<CrystalEntry>& entries,
                      std::string& reason) {
  entries.clear();
  std::vector<CrystalEntry> read;
  std::set<int> numbers;
  size_t at = 0;
  for (int lineNo = 1; at < text.size(); ++lineNo) {
    size_t nl = text.find('\n', at);
    if (nl == std::string_view::npos) {
      // Every line the program writes ends with one: a cut-off file.
      reason =
          Fill(Tr("Files", "Line %1 is cut off"), {std::to_string(lineNo)});
      return false;
    }
    std::string_view line = text.substr(at, nl - at);
    at = nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string line1 = std::to_string(lineNo);
    if (lineNo == 1) {
      if (line != kHeading) {
        reason = Fill(Tr("Files", "Line %1: not the heading of a crystal list"),
                      {line1});
        return false;
      }
      continue;
    }
    const std::vector<std::string_view> f = Fields(line);
    if (f.size() != 2 + kCrystalFields) {
      reason = Fill(Tr("Files", "Line %1: holds %2 fields instead of %3"),
                    {line1, std::to_string(f.size()),
                     std::to_string(2 + kCrystalFields)});
      return false;
    }
    CrystalEntry e;
    // The order counts: a number enters the set only once it has parsed and is above 0, and insert
    // reports false when an earlier line already had it.
    if (!Read(f[0], e.number) || e.number <= 0 ||
        !numbers.insert(e.number).second) {
      reason =
          Fill(Tr("Files", "Line %1: no running number of its own"), {line1});
      return false;
    }
    if (!TimeText(f[1])) {
      reason = Fill(Tr("Files", "Line %1: no time"), {line1});
      return false;
    }
    e.time = std::string(f[1]);
    // Fields are counted from 1 in the message, after number and time, so value 0 (fs_Hz) is field
    // 3. Zero is refused as well as negative values.
    for (int k = 0; k < kCrystalFields; ++k)
      if (!Read(f[2 + k], e.values.v[k]) || !std::isfinite(e.values.v[k]) ||
          e.values.v[k] <= 0) {
        reason = Fill(Tr("Files", "Line %1: field %2 is no positive number"),
                      {line1, std::to_string(3 + k)});
        return false;
      }
    read.push_back(std::move(e));
  }
  // `at` is still 0 only when the text was empty; any complete line moves it on.
  if (at == 0) {
    reason = Tr("Files", "The file is empty");
    return false;
  }
  entries = std::move(read);
  return true;
}

std::vector<CrystalEntry> MergeCrystalLists(
    const std::vector<CrystalEntry>& base,
    const std::vector<CrystalEntry>& mine,
    const std::vector<CrystalEntry>& theirs) {
  const auto in = [](const std::vector<CrystalEntry>& list,
                     const CrystalEntry& e) {
    return std::find(list.begin(), list.end(), e) != list.end();
  };
  std::vector<CrystalEntry> out;
  // Drops only what `base` had and `mine` lacks, the entries this run deleted. What `base` lacks
  // was added by another run and stays.
  for (const CrystalEntry& e : theirs)
    if (!in(base, e) || in(mine, e)) out.push_back(e);
  std::set<int> taken;
  for (const CrystalEntry& e : out) taken.insert(e.number);
  for (CrystalEntry e : mine) {
    // An entry from `base` is not new: if it is missing from `out`, another run deleted it, and it
    // must not come back.
    if (in(base, e) || in(out, e)) continue;
    // The set is sorted, so rbegin is the highest number in use. With 1 and 2 in `base`, a new 3
    // in `mine`, and another 3 and a 4 in `theirs`, the 3 from `mine` becomes 5. An entry changed
    // in this run keeps its number, as its old form was dropped above.
    if (taken.count(e.number)) e.number = *taken.rbegin() + 1;
    taken.insert(e.number);
    out.push_back(std::move(e));
  }
  return out;
}

std::string CrystalListPath() { return UserDataPath("crystals.csv"); }

namespace {
// Far more crystals than anyone sorts by hand; a larger file is no list of
// ours.
constexpr size_t kListFileLimit = 16 << 20;
// Another run holds the list's lock for one read and one write.
constexpr int kListLockWaitMs = 2000;
}  // namespace

bool ReadCrystalListFile(const std::string& path,
                         std::vector<CrystalEntry>& entries, FileRead& read,
                         std::string& reason) {
  entries.clear();
  std::string text;
  read = ReadRegularFile(path, kListFileLimit, text, reason);
  switch (read) {
    // No file yet is an empty list and no error, which lets the first save create it.
    case FileRead::Missing:
      return true;
    case FileRead::Unreadable:
      return false;
    case FileRead::TooLarge:
      reason =
          Tr("Crystal list", "The file is larger than a crystal list can be");
      return false;
    case FileRead::Read:
      break;
  }
  // `read` stays FileRead::Read when parsing fails; that with a false result is how a caller
  // recognises a damaged list.
  return ParseCrystalList(text, entries, reason);
}

bool SaveCrystalListMerged(const std::string& path,
                           const std::vector<CrystalEntry>& base,
                           const std::vector<CrystalEntry>& mine,
                           std::vector<CrystalEntry>& merged,
                           std::string& reason) {
  std::error_code ec;
  // The folder must exist before the lock is taken, as the lock file lies beside the list.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(),
                                      ec);
  if (ec) {
    reason = ec.message();
    return false;
  }
  // Held until the function returns, on every path, and let go by the destructor.
  FileLock lock;
  // A folder that takes no lock at all still takes the list.
  if (lock.Take(path + ".lock", kListLockWaitMs) == FileLock::Outcome::Held) {
    reason = Tr("Crystal list", "Another run of Korvex is changing it.");
    return false;
  }
  std::vector<CrystalEntry> theirs;
  FileRead read = FileRead::Missing;
  if (!ReadCrystalListFile(path, theirs, read, reason)) {
    // An unreadable file keeps the reader's own reason; one too large or damaged gets the text
    // below around it.
    if (read == FileRead::Unreadable) return false;
    reason = Fill(Tr("Crystal list",
                     "It was damaged meanwhile (%1), so it is not written "
                     "over."),
                  {reason});
    return false;
  }
  // Filled before the write, so `merged` matches the file only when this function returns true.
  merged = MergeCrystalLists(base, mine, theirs);
  return ReplaceFile(path, CrystalListText(merged), reason);
}

}  // namespace kx
