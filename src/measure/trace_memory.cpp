// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/trace_memory.h"

#include "model/app.h"

namespace kx {

namespace {
const char kCaption[] = "Memory";
const char kHeldCaption[] = "Memory \u2713";
}  // namespace

void OnMemory(App& app) {
  // The generator has no sweep to keep.
  if (app.GeneratorMode != 0) return;
  // Only a sweep measured in this mode is on show to keep.
  if (!app.sweep || !app.sweep->Any() || app.sweep->mode != app.mode) return;
  TraceMemory& m = app.memory;
  m.sweep = app.sweep;
  m.start = app.sweep->start;
  m.stop = app.sweep->stop;
  m.points = app.sweep->champ;
  m.held = true;
  app.form.cmdMemory.caption = kHeldCaption;
}

void DropMemory(App& app) {
  app.memory = TraceMemory{};
  app.form.cmdMemory.caption = kCaption;
}

void OnMemoryClear(App& app) { DropMemory(app); }

void DropStaleMemory(App& app) {
  const TraceMemory& m = app.memory;
  if (!m.held) return;
  if (m.start != app.limits.SweepStart || m.stop != app.limits.SweepStop ||
      m.points != app.settings.Champ)
    DropMemory(app);
}

}  // namespace kx
