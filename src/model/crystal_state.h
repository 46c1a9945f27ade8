// SPDX-License-Identifier: GPL-3.0-or-later
// Xtal mode's own: the through reference its results are read against, the
// values the crystal frame shows, and the list of crystals added.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/crystal_entry.h"

namespace kx {

// The crystal results' own through reference: the levels of one sweep, dB,
// and its phase readings, degrees, per point, with the limits and point
// count they were taken at.
struct CrystalReference {
  std::vector<float> level, phase;
  float start = 0, stop = 0;
  int32_t champ = 0;
  bool Held() const { return !level.empty(); }
  bool operator==(const CrystalReference&) const = default;
};

struct CrystalState {
  CrystalReference reference;
  // The values the crystal frame shows now, which "Add" appends.
  CrystalValues shown;
  // The crystal list (frmXtalList): the crystals added, in the order they
  // were added, and the file that keeps them (empty: kept for this run only).
  std::vector<CrystalEntry> list;
  std::string listPath;
  // The list as this run last read or wrote the file: what it changed since
  // is merged into the file as another run may have left it.
  std::vector<CrystalEntry> listKept;
};

}  // namespace kx
