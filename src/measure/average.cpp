// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/average.h"

#include <cstdint>
#include <string>

#include "core/control.h"
#include "model/app.h"

namespace kx {

namespace {

// What a sweep must share with the ones in the mean.
std::string KeyOf(const App& app, const Sweep& s) {
  std::string k =
      std::to_string(s.start) + " " + std::to_string(s.stop) + " " +
      std::to_string(s.champ) + " " + std::to_string(static_cast<int>(s.mode)) +
      " " + std::to_string(s.path) + " " +
      std::to_string(static_cast<int>(s.source)) + " " +
      std::to_string(app.settings.Port_type) + " " +
      std::to_string(reinterpret_cast<uintptr_t>(app.io.lpt)) + " " +
      std::to_string(reinterpret_cast<uintptr_t>(app.io.serial));
  // The virtual analyser's devices, their files and the series capacitor:
  // a sweep of another device does not join the mean.
  if (const SimulatorControl* sim = app.io.simulator) {
    k += " " + sim->Load() + " " + sim->LoadFile() + " " + sim->Through() +
         " " + sim->ThroughFile();
    if (sim->SeriesCapacitorIn())
      k += " C" + std::to_string(sim->SeriesCapacitorPf());
  }
  return k;
}

void ShowProgress(App& app) {
  Control& l = app.form.lblAverage;
  const SweepAverage& a = app.average;
  const int k = static_cast<int>(a.kept.size());
  l.visible = a.count > 1 && k > 0 && k < a.count;
  l.caption =
      l.visible ? "Average " + std::to_string(k) + "/" + std::to_string(a.count)
                : "";
}

}  // namespace

void NoteSweepCommand(App& app, const Sweep& frame) {
  SweepAverage& a = app.average;
  a.commandedKey = KeyOf(app, frame);
  a.commandedRestarts = a.restarts;
}

std::shared_ptr<const Sweep> AverageSweep(App& app,
                                          std::shared_ptr<const Sweep> fresh) {
  SweepAverage& a = app.average;
  const std::string key = KeyOf(app, *fresh);
  // A reply in flight when the load was changed was measured on the old
  // one: in the new mean it would linger for N sweeps.
  if (key != a.commandedKey || a.restarts != a.commandedRestarts)
    return nullptr;
  if (key != a.key) {
    a.kept.clear();
    a.key = key;
  }
  a.kept.push_back(fresh);
  while (static_cast<int>(a.kept.size()) > a.count)
    a.kept.erase(a.kept.begin());
  ShowProgress(app);
  if (a.kept.size() == 1) return fresh;

  // The fresh sweep's points and frequencies, each reading the mean of the
  // sweeps that read that point.
  auto mean = std::make_shared<Sweep>(*fresh);
  for (size_t i = 0; i < mean->Size(); ++i) {
    if (!fresh->Measured(i)) continue;
    double mag = 0, ph = 0;
    int n = 0;
    for (const auto& s : a.kept) {
      if (!s->Measured(i)) continue;
      mag += s->mag[i];
      ph += s->ph[i];
      ++n;
    }
    mean->mag[i] = static_cast<float>(mag / n);
    mean->ph[i] = static_cast<float>(ph / n);
  }
  return mean;
}

void SetAverageCount(App& app, int count) {
  bool known = false;
  for (int c : kAverageCounts) known = known || c == count;
  if (!known) return;
  app.average.count = count;
  RestartAverage(app);
  if (Menu* m = app.form.FindMenu("mnuAverage"))
    for (MenuEntry& e : m->entries)
      e.checked = e.name == "mnuAvg" + std::to_string(count);
}

bool AverageFull(const App& app) {
  return static_cast<int>(app.average.kept.size()) >= app.average.count;
}

void RestartAverage(App& app) {
  app.average.kept.clear();
  app.average.key.clear();
  ++app.average.restarts;
  ShowProgress(app);
}

}  // namespace kx
