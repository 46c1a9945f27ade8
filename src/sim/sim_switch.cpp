#include "sim/sim_switch.h"

namespace kx::sim {

void SimSwitch::Attach(VirtualAnalyser& analyser) {
  if (!chosen_) {
    chosen_ = true;
    load_ = analyser.model().config().load;
    through_ = analyser.model().config().through;
  }
  analyser.model().SetLoad(load_);
  analyser.model().SetThrough(through_);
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
  if (!load) return;
  load_ = *load;
  for (VirtualAnalyser* a : analysers_) a->model().SetLoad(load_);
}

void SimSwitch::SetThrough(const std::string& name) {
  const auto through = ParseThrough(name);
  if (!through) return;
  through_ = *through;
  for (VirtualAnalyser* a : analysers_) a->model().SetThrough(through_);
}

}  // namespace kx::sim
