#include "sim/sim_switch.h"

#include <cmath>

#include "core/shown_text.h"

namespace kx::sim {

void SimSwitch::Apply(VirtualAnalyser& a) const {
  RfModel& m = a.model();
  m.SetLoadFile(loadFile_);
  m.SetThroughFile(throughFile_);
  m.SetLoad(load_);
  m.SetThrough(through_);
  m.SetSeriesC(seriesIn_ ? seriesPf_ * 1e-12 : 0);
}

void SimSwitch::Attach(VirtualAnalyser& analyser) {
  if (!chosen_) {
    chosen_ = true;
    const SimConfig& c = analyser.model().config();
    load_ = c.load;
    through_ = c.through;
    loadFile_ = c.loadFile;
    throughFile_ = c.throughFile;
    seriesIn_ = c.seriesC > 0;
    if (seriesIn_) seriesPf_ = c.seriesC * 1e12;
  }
  Apply(analyser);
  analysers_.push_back(&analyser);
}

void SimSwitch::Detach(const VirtualAnalyser& analyser) {
  std::erase(analysers_, &analyser);
}

bool SimSwitch::InUse() const {
  if (analysers_.empty()) return false;
  return inUse ? inUse() : true;
}

std::string SimSwitch::Load() const {
  return analysers_.empty() ? std::string() : LoadName(load_);
}

std::string SimSwitch::Through() const {
  return analysers_.empty() ? std::string() : ThroughName(through_);
}

void SimSwitch::SetLoad(const std::string& name) {
  const auto load = ParseLoad(name);
  // "file" only returns to a file already read.
  if (!load || (*load == ReflectionLoad::File && !loadFile_)) return;
  load_ = *load;
  for (VirtualAnalyser* a : analysers_) Apply(*a);
}

void SimSwitch::SetThrough(const std::string& name) {
  const auto through = ParseThrough(name);
  if (!through || (*through == ThroughLoad::File && !throughFile_)) return;
  through_ = *through;
  for (VirtualAnalyser* a : analysers_) Apply(*a);
}

bool SimSwitch::SetLoadFile(const std::string& path, std::string& message) {
  auto dev = ReadFileDevice(path, false, message);
  if (!dev) return false;
  message = ShownText(dev->path) + ": " + dev->RangeText();
  loadFile_ = std::move(dev);
  load_ = ReflectionLoad::File;
  for (VirtualAnalyser* a : analysers_) Apply(*a);
  return true;
}

bool SimSwitch::SetThroughFile(const std::string& path, std::string& message) {
  auto dev = ReadFileDevice(path, true, message);
  if (!dev) return false;
  message = ShownText(dev->path) + ": " + dev->RangeText();
  throughFile_ = std::move(dev);
  through_ = ThroughLoad::File;
  for (VirtualAnalyser* a : analysers_) Apply(*a);
  return true;
}

std::string SimSwitch::LoadFile() const {
  return loadFile_ ? loadFile_->path : std::string();
}

std::string SimSwitch::ThroughFile() const {
  return throughFile_ ? throughFile_->path : std::string();
}

void SimSwitch::SetSeriesCapacitorPf(double pF) {
  if (!(pF > 0) || !std::isfinite(pF)) return;
  seriesPf_ = pF;
  for (VirtualAnalyser* a : analysers_) Apply(*a);
}

void SimSwitch::InsertSeriesCapacitor(bool in) {
  seriesIn_ = in;
  for (VirtualAnalyser* a : analysers_) Apply(*a);
}

}  // namespace kx::sim
