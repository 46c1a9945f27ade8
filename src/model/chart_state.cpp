// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/chart_state.h"

#include <atomic>
#include <utility>

namespace kx {

namespace {
// Gives each change of a reference list the next number of one counter shared by all lists,
// starting at 1.
std::atomic<uint64_t> stamps{0};
}  // namespace

void ReferenceTraces::push_back(ReferenceTrace trace) {
  traces_.push_back(std::move(trace));
  stamp_ = ++stamps;
}

void ReferenceTraces::clear() {
  traces_.clear();
  stamp_ = ++stamps;
}

}  // namespace kx
