// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/trace_memory.h"

#include "core/control.h"
#include "core/tr.h"

namespace kx {

// Holds one sweep for comparison by sharing its pointer and copying its limits and point count.
// The later staleness check compares those copies and clears through DropMemory, so the state and
// the button's caption change together.
void KeepMemory(TraceMemory& m, Control& button,
                const std::shared_ptr<const Sweep>& onShow, Mode mode,
                bool generator) {
  if (generator) return;
  // Only a sweep measured in this mode is on show to keep.
  if (!onShow || !onShow->Any() || onShow->mode != mode) return;
  m.sweep = onShow;
  m.start = onShow->start;
  m.stop = onShow->stop;
  m.points = onShow->champ;
  m.held = true;
  button.caption = Tr("Window", "Memory \u2713");
}

void DropMemory(TraceMemory& m, Control& button) {
  // Assigning a fresh value also gives up this share of the sweep.
  m = TraceMemory{};
  button.caption = Tr("Window", "Memory");
}

void DropStaleMemory(TraceMemory& m, Control& button, float start, float stop,
                     int32_t champ) {
  if (!m.held) return;
  if (m.start != start || m.stop != stop || m.points != champ)
    DropMemory(m, button);
}

}  // namespace kx
