// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/port_keeper.h"

#include <cctype>
#include <filesystem>

#include "app/port_switch.h"
#include "core/tr.h"
#include "model/app.h"
#include "platform/user_state.h"
#include "sim/sim_switch.h"

namespace kx {

// Owns the back ends of the port in use and moves the program from one port to another. The lazy
// proxies call First when first used, which builds the back ends from the attached App's settings,
// so Attach must come before that. ChooseAtStart may change those settings, and Use later replaces
// proxies and back ends with a new set in current_. Virtual analysers are registered with
// simSwitch_ by pointer and are taken off it before their back ends are released.
PortKeeper::PortKeeper(std::string iniPath, Clock& clock, Dialogs& dialogs,
                       UserState* state, sim::SimSwitch* simSwitch)
    : iniPath_(std::move(iniPath)),
      clock_(clock),
      dialogs_(dialogs),
      state_(state),
      simSwitch_(simSwitch),
      lazyLpt_(std::make_unique<LazyPortIo>(
          [this] { return std::move(First().lpt); })),
      lazySerial_(std::make_unique<LazySerialPort>(
          [this] { return std::move(First().serial); })) {}

PortKeeper::~PortKeeper() {
  Detach(first_.get());
  Detach(current_.get());
}

// Both proxies share this one set and each moves its own port out of it. The set is kept because
// it still holds the warnings and the virtual analysers' pointers.
Backends& PortKeeper::First() {
  if (!first_) {
    first_ = std::make_unique<Backends>(
        MakeBackends(app_->settings, iniPath_, clock_));
    Attach(*first_);
    ShowWarnings(*first_);
  }
  return *first_;
}

void PortKeeper::ShowWarnings(const Backends& b) {
  for (const std::string* w : {&b.lptWarning, &b.simWarnings})
    if (!w->empty())
      dialogs_.Message(*w, Tr("Messages", "Warning"), MsgIcon::Exclamation);
}

void PortKeeper::Attach(const Backends& b) {
  if (!simSwitch_) return;
  for (sim::VirtualAnalyser* a : {b.simSerial, b.simLpt})
    if (a) simSwitch_->Attach(*a);
}

void PortKeeper::Detach(const Backends* b) {
  if (!simSwitch_ || !b) return;
  for (const sim::VirtualAnalyser* a : {b->simSerial, b->simLpt})
    if (a) simSwitch_->Detach(*a);
}

// After a switch current_ counts, before it first_; with neither made yet the answer is false. A
// virtual analyser counts only when the settings' path leads to it, so a simulated serial port is
// ignored on the parallel path.
bool PortKeeper::VirtualInUse() const {
  const Backends* b = current_ ? current_.get() : first_.get();
  if (!b || !app_) return false;
  const PortPath path = PathOf(app_->settings);
  return (path == PortPath::Serial && b->simSerial) ||
         (path == PortPath::Parallel && b->simLpt);
}

void PortKeeper::ChooseAtStart(const std::string& portOption) {
  Settings& s = app_->settings;
  // Taken before a choice is applied to the settings, so that these are the file's own keys.
  fileKeys_ = PortKeysOf(s);
  if (!portOption.empty()) {
    // The option holds for this run only: it is not stored, and the remembered choice stays as it
    // was.
    ApplyPortChoice(PortChoiceForOption(portOption, s), s);
    ShowStatus(Why::Option);
    return;
  }
  std::optional<PortChoice> remembered = state_ ? state_->Port() : std::nullopt;
  if (remembered) {
    const std::string keys = state_->PortKeys();
    if (!keys.empty() && PortKeysEdited(keys, s)) {
      // The file was edited after the choice: the newer intent wins.
      state_->ForgetPort();
      remembered.reset();
    } else if (keys != fileKeys_) {
      // Remembered before the keys were, or before every key counted: from
      // now on an edit of any of them wins over it.
      state_->SetPort(*remembered, fileKeys_);
    }
  }
  if (!remembered) {
    ShowStatus(Why::File);
    return;
  }
  // When the port is absent the settings are left alone and the choice is not forgotten, so the
  // next start tries it again.
  if (PortPresent(*remembered)) {
    ApplyPortChoice(*remembered, s);
    ShowStatus(Why::Menu);
    return;
  }
  ShowStatus(Why::File);
  dialogs_.Message(
      Fill(Tr("Port",
              "The port chosen last time in the Port menu, %1, is not there "
              "now. Korvex uses the port of its settings file, %2."),
           {DescribePortChoice(*remembered), InUseEntry().caption}),
      Tr("Messages", "Warning"), MsgIcon::Exclamation);
}

void PortKeeper::ShowStatus(Why why) {
  const std::string file = std::filesystem::path(iniPath_).filename().string();
  std::string port = InUseEntry().caption;
  // Only the first letter is raised: "the parallel port at ..." becomes "The parallel port at
  // ...". The caption must not be empty, and the cast keeps toupper from being given a negative
  // value.
  port[0] =
      static_cast<char>(std::toupper(static_cast<unsigned char>(port[0])));
  app_->form.lblPortStatus.caption =
      why == Why::Option ? Fill(Tr("Port", "%1, from --port"), {port})
      : why == Why::Menu
          ? Fill(Tr("Port", "%1, chosen in the Port menu"), {port})
          : Fill(Tr("Port", "%1, from %2"), {port, file});
}

PortEntry PortKeeper::InUseEntry() const {
  PortEntry e;
  e.choice = Current();
  const Settings& s = app_->settings;
  // A parallel port without a device name is known only by its address, so the entry carries that
  // for IsCurrent's kind of comparison.
  if (e.choice.type == 1 && e.choice.device.empty()) {
    e.base = static_cast<uint16_t>(s.LPT_Address);
    e.caption = Fill(Tr("Port", "the parallel port at LPT_Address %1"),
                     {std::to_string(s.LPT_Address)});
  } else {
    e.caption = DescribePortChoice(e.choice);
  }
  return e;
}

PortChoice PortKeeper::Current() const { return PortChoiceOf(app_->settings); }

bool PortKeeper::IsCurrent(const PortEntry& entry) const {
  const PortChoice now = Current();
  // Beyond equal choices, a listed parallel port that has a device name still matches settings
  // that give only the same base address.
  if (entry.choice == now) return true;
  // A parallel port found by its base address.
  return now.type == 1 && now.device.empty() && entry.choice.type == 1 &&
         entry.choice.device != kSimulatorDevice &&
         entry.base == static_cast<uint16_t>(app_->settings.LPT_Address);
}

void PortKeeper::Use(const PortChoice& choice) {
  if (choice == Current()) return;
  // Comes first, while the old port is still open and the App still points to it.
  LeavePort(*app_);
  // Let go of the old port before the new one is opened: both may be the
  // same parallel port under another name.
  app_->io.lpt = nullptr;
  app_->io.serial = nullptr;
  // The switch holds pointers to the old virtual analysers, so they are taken off before the
  // resets.
  Detach(current_.get());
  Detach(first_.get());
  current_.reset();
  lazyLpt_.reset();
  lazySerial_.reset();
  first_.reset();

  Settings& s = app_->settings;
  // MakeBackends reads the port from the settings, so the choice has to be written there first.
  ApplyPortChoice(choice, s);
  current_ = std::make_unique<Backends>(MakeBackends(s, iniPath_, clock_));
  Attach(*current_);
  EnterPort(*app_, choice.type, current_->lpt.get(), current_->serial.get());
  // Stored with the file's keys from the start, not the settings just changed, so the next start
  // can tell whether the file was edited.
  if (state_) state_->SetPort(choice, fileKeys_);
  ShowStatus(Why::Menu);
  pending_ = true;
}

void PortKeeper::ShowPending() {
  if (!pending_ || !current_) return;
  // Cleared before the boxes are shown, so that a call arriving meanwhile does not show them
  // twice.
  pending_ = false;
  ShowWarnings(*current_);
}

}  // namespace kx
