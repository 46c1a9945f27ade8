// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/sim_switch.h"

#include <cmath>

#include "core/shown_text.h"

namespace kx::sim {

// Keeps one choice of load, through device, series capacitor and bridge, and writes it whole into
// the model of each attached analyser. The first Attach takes the choice from that analyser's
// configuration. After that a setter changes the fields here and runs Apply over the list, so that
// the analysers stay alike. A name that does not parse or a file that cannot be read leaves the
// choice as it was.
void SimSwitch::Apply(VirtualAnalyser& a) const {
  RfModel& m = a.model();
  m.SetLoadFile(loadFile_);
  m.SetThroughFile(throughFile_);
  m.SetLoad(load_);
  m.SetThrough(through_);
  // The model takes farads and reads 0 as no capacitor: 100 pF goes in as 1e-10 F, and a capacitor
  // switched out goes in as 0 while seriesPf_ keeps its value.
  m.SetSeriesC(seriesIn_ ? seriesPf_ * 1e-12 : 0);
  m.SetBridgeFile(bridgeFile_);
  m.SetBridge(bridge_);
}

void SimSwitch::Attach(VirtualAnalyser& analyser) {
  // Detach does not clear chosen_, so an analyser attached after the list has run empty still gets
  // the earlier choice.
  if (!chosen_) {
    chosen_ = true;
    const SimConfig& c = analyser.model().config();
    load_ = c.load;
    through_ = c.through;
    loadFile_ = c.loadFile;
    throughFile_ = c.throughFile;
    seriesIn_ = c.seriesC > 0;
    // A configuration without a capacitor leaves kDefaultSeriesPf here, so that inserting one
    // later has a usable value.
    if (seriesIn_) seriesPf_ = c.seriesC * 1e12;
    bridge_ = c.bridge;
    bridgeFile_ = c.bridgeFile;
  }
  Apply(analyser);
  analysers_.push_back(&analyser);
}

void SimSwitch::Detach(const VirtualAnalyser& analyser) {
  // Matched by address; an analyser that is not in the list changes nothing.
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
  // Built before the move below, which leaves dev empty.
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

std::string SimSwitch::Bridge() const {
  return analysers_.empty() ? std::string() : BridgeName(bridge_);
}

void SimSwitch::SetBridge(const std::string& name) {
  const auto bridge = ParseBridge(name);
  // Inside the class the plain name Bridge finds the member function, hence the sim:: in front of
  // the enum.
  if (!bridge || (*bridge == sim::Bridge::File && !bridgeFile_)) return;
  bridge_ = *bridge;
  for (VirtualAnalyser* a : analysers_) Apply(*a);
}

bool SimSwitch::SetBridgeFile(const std::string& path, std::string& message) {
  auto box = ReadFileBridge(path, message);
  if (!box) return false;
  message = path + ": " + box->s11.RangeText();
  bridgeFile_ = std::move(box);
  bridge_ = sim::Bridge::File;
  for (VirtualAnalyser* a : analysers_) Apply(*a);
  return true;
}

std::string SimSwitch::BridgeFile() const {
  return bridgeFile_ ? bridgeFile_->s11.path : std::string();
}

std::optional<FileRange> SimSwitch::FileInUse(bool through) const {
  const bool file =
      through ? through_ == ThroughLoad::File : load_ == ReflectionLoad::File;
  const FileDevice* dev = through ? throughFile_.get() : loadFile_.get();
  // A file stays remembered while another load is selected; LoadFile still gives its path then,
  // but it does not count as in use.
  if (analysers_.empty() || !file || !dev) return std::nullopt;
  return FileRange{dev->path, dev->Lowest(), dev->Highest(), dev->SpanText(),
                   dev->RangeText()};
}

void SimSwitch::SetSeriesCapacitorPf(double pF) {
  // Written as !(pF > 0) so that NaN is refused along with zero and negative values.
  if (!(pF > 0) || !std::isfinite(pF)) return;
  seriesPf_ = pF;
  for (VirtualAnalyser* a : analysers_) Apply(*a);
}

void SimSwitch::InsertSeriesCapacitor(bool in) {
  seriesIn_ = in;
  for (VirtualAnalyser* a : analysers_) Apply(*a);
}

}  // namespace kx::sim
