// No crystal where there is none: a noisy through without a crystal, in Xtal
// mode through the real tick on the virtual analyser, never shows one; the
// virtual crystal under the same noise still does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/form_load.h"
#include "app/handlers.h"
#include "app/tick.h"
#include "core/numbers.h"
#include "fakes.h"
#include "model/app.h"
#include "modes/modes.h"
#include "sim/sim_switch.h"
#include "sim/virtual_serial.h"

namespace kx {
namespace {

struct Parts {
  Settings s = test::WorkingSettings();
  test::VirtualClock clock;
  test::ScriptedDialogs dialogs;
  std::unique_ptr<sim::VirtualSerial> serial;
  sim::SimSwitch simSwitch;
  explicit Parts(const sim::SimConfig& c) {
    serial = std::make_unique<sim::VirtualSerial>(s, c, clock);
    simSwitch.Attach(serial->firmware().analyser());
  }
};

Ports PortsOf(Parts& p) {
  Ports io;
  io.serial = p.serial.get();
  io.clock = &p.clock;
  io.dialogs = &p.dialogs;
  io.simulator = &p.simSwitch;
  return io;
}

struct NoisyRig : Parts, test::LoadedRig {
  explicit NoisyRig(const sim::SimConfig& c)
      : Parts(c), LoadedRig(PortsOf(*this), s) {
    Tick(*app);
    SelectMode(*app, "Xtal");
    if (app->form.chkHold.Checked()) UserToggle(app->form.chkHold);
    app->form.txtStart.caption = "9.995";
    app->form.txtStop.caption = "10.045";
  }
};

TEST(XtalClear, NoisyThroughWithoutACrystalShowsNone) {
  sim::SimConfig c;
  c.noise = 12;  // counts: 0.7 dB
  c.through = sim::ThroughLoad::Cable;
  NoisyRig rig(c);
  MainForm& f = rig.app->form;
  for (int k = 0; k < 40; ++k) {
    SCOPED_TRACE(k);
    Tick(*rig.app);
    ASSERT_TRUE(rig.app->sweep);
    for (Control* box : {&f.txtXtalFs, &f.txtXtalRm, &f.txtXtalLm, &f.txtXtalCm,
                         &f.txtXtalFp, &f.txtXtalC0, &f.txtXtalQ})
      ASSERT_EQ(box->caption, "---") << box->name;
    // The true reason: no peak at all, or none that stands out; not a
    // peak on the edge or too narrow, which would send the user to change
    // the span.
    const std::string& why = f.txtXtalFs.tooltip;
    EXPECT_TRUE(why.find("no clear resonance") != std::string::npos ||
                why.find("no transmission peak") != std::string::npos)
        << why;
  }
}

TEST(XtalClear, CrystalUnderTheSameNoiseIsStillFound) {
  sim::SimConfig c;
  c.noise = 12;
  c.through = sim::ThroughLoad::Crystal;
  NoisyRig rig(c);
  MainForm& f = rig.app->form;
  int found = 0;
  for (int k = 0; k < 10; ++k) {
    Tick(*rig.app);
    const auto fs = ParseLocale(
        f.txtXtalFs.caption.substr(0, f.txtXtalFs.caption.find(' ')), Locale{});
    if (fs) {
      ++found;
      EXPECT_NEAR(*fs, c.crystalFreq, 300) << f.txtXtalFs.caption;
    }
  }
  EXPECT_GE(found, 8) << f.txtXtalFs.tooltip;
}

}  // namespace
}  // namespace kx
