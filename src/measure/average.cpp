// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/average.h"

#include <cstdint>
#include <string>

#include "core/control.h"
#include "core/tr.h"
#include "model/app.h"

namespace kx {

namespace {

void ShowProgress(Control& l, const SweepAverage& a) {
  const int k = static_cast<int>(a.kept.size());
  l.visible = a.count > 1 && k > 0 && k < a.count;
  l.caption = l.visible ? Fill(Tr("Status", "Average %1/%2"),
                               {std::to_string(k), std::to_string(a.count)})
                        : "";
}

SweepReadings ReadingsOf(const Sweep& s) {
  SweepReadings r;
  r.read.resize(s.Size());
  for (size_t i = 0; i < s.Size(); ++i) r.read[i] = s.Measured(i);
  const auto whole = [](float v) {
    return v >= 0 && v <= 65535 && v == static_cast<float>(static_cast<int>(v));
  };
  bool counts = true;
  r.counts.reserve(2 * s.Size());
  for (size_t i = 0; i < s.Size() && counts; ++i)
    counts = whole(s.mag[i]) && whole(s.ph[i]);
  for (size_t i = 0; i < s.Size(); ++i) {
    if (counts) {
      r.counts.push_back(static_cast<uint16_t>(s.mag[i]));
      r.counts.push_back(static_cast<uint16_t>(s.ph[i]));
    } else {
      r.values.push_back(s.mag[i]);
      r.values.push_back(s.ph[i]);
    }
  }
  return r;
}

}  // namespace

std::string AverageKey(const Sweep& s, const Settings& settings,
                       const Ports& io) {
  std::string k = std::to_string(s.start) + " " + std::to_string(s.stop) + " " +
                  std::to_string(s.champ) + " " +
                  std::to_string(static_cast<int>(s.mode)) + " " +
                  std::to_string(s.path) + " " +
                  std::to_string(static_cast<int>(s.source)) + " " +
                  std::to_string(settings.Port_type) + " " +
                  std::to_string(reinterpret_cast<uintptr_t>(io.lpt)) + " " +
                  std::to_string(reinterpret_cast<uintptr_t>(io.serial));
  // The virtual analyser's devices, their files and the series capacitor:
  // a sweep of another device does not join the mean.
  if (const SimulatorControl* sim = io.simulator) {
    k += " " + sim->Load() + " " + sim->LoadFile() + " " + sim->Through() +
         " " + sim->ThroughFile();
    if (sim->SeriesCapacitorIn())
      k += " C" + std::to_string(sim->SeriesCapacitorPf());
  }
  return k;
}

void NoteSweepCommand(SweepAverage& a, const std::string& key) {
  a.commandedKey = key;
  a.commandedRestarts = a.restarts;
}

std::shared_ptr<const Sweep> AverageSweep(SweepAverage& a, Control& label,
                                          const std::string& key, Sweep fresh) {
  // A reply in flight when the load was changed was measured on the old
  // one: in the new mean it would linger for N sweeps.
  if (key != a.commandedKey || a.restarts != a.commandedRestarts)
    return nullptr;
  if (key != a.key) {
    a.kept.clear();
    a.key = key;
  }
  // The oldest goes before the newest is kept, not after.
  while (!a.kept.empty() && static_cast<int>(a.kept.size()) >= a.count)
    a.kept.erase(a.kept.begin());
  a.kept.push_back(ReadingsOf(fresh));
  ShowProgress(label, a);
  if (a.kept.size() == 1)
    return std::make_shared<const Sweep>(std::move(fresh));

  // The fresh sweep's points and frequencies, each reading the mean of the
  // sweeps that read that point. Its own readings are kept above, so the
  // mean takes their place.
  for (size_t i = 0; i < fresh.Size(); ++i) {
    if (!fresh.Measured(i)) continue;
    double mag = 0, ph = 0;
    int n = 0;
    for (const SweepReadings& s : a.kept) {
      if (!s.Read(i)) continue;
      mag += s.Mag(i);
      ph += s.Ph(i);
      ++n;
    }
    fresh.mag[i] = static_cast<float>(mag / n);
    fresh.ph[i] = static_cast<float>(ph / n);
  }
  return std::make_shared<const Sweep>(std::move(fresh));
}

bool SetAverageCount(SweepAverage& a, Control& label, int count) {
  bool known = false;
  for (int c : kAverageCounts) known = known || c == count;
  if (!known) return false;
  a.count = count;
  RestartAverage(a, label);
  return true;
}

bool AverageFull(const SweepAverage& a) {
  return static_cast<int>(a.kept.size()) >= a.count;
}

void RestartAverage(SweepAverage& a, Control& label) {
  a.kept.clear();
  a.key.clear();
  ++a.restarts;
  ShowProgress(label, a);
}

}  // namespace kx
