// SPDX-License-Identifier: GPL-3.0-or-later
// The crystal list's reader on arbitrary file contents, and the merge of
// two runs' changes on whatever it reads.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "files/crystal_list_file.h"

namespace {

bool NumbersUnique(const std::vector<kx::CrystalEntry>& list) {
  std::set<int> seen;
  for (const kx::CrystalEntry& e : list)
    if (e.number <= 0 || !seen.insert(e.number).second) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<kx::CrystalEntry> list;
  std::string reason;
  if (!kx::ParseCrystalList(text, list, reason)) {
    if (!list.empty() || reason.empty()) __builtin_trap();
    return 0;
  }
  if (!NumbersUnique(list)) __builtin_trap();
  for (const kx::CrystalEntry& e : list)
    if (e.time.size() != 19 || !e.values.Complete()) __builtin_trap();

  // What is written reads back as the same list, and writes the same text.
  const std::string written = kx::CrystalListText(list);
  std::vector<kx::CrystalEntry> again;
  if (!kx::ParseCrystalList(written, again, reason) || again != list ||
      kx::CrystalListText(again) != written)
    __builtin_trap();

  // Two runs that both started from the first half of the list: one kept
  // the even numbers and added the rest, the other wrote the whole list.
  // Whatever they did, the merge keeps the numbers unique.
  const std::vector<kx::CrystalEntry> base(list.begin(),
                                           list.begin() + list.size() / 2);
  std::vector<kx::CrystalEntry> mine;
  for (const kx::CrystalEntry& e : list)
    if (e.number % 2 == 0) mine.push_back(e);
  for (kx::CrystalEntry e : base) {
    e.number = 1;  // an add numbered as if the list were empty
    mine.push_back(e);
  }
  if (!NumbersUnique(kx::MergeCrystalLists(base, mine, list))) __builtin_trap();
  return 0;
}
