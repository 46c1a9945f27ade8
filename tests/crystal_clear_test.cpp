// SPDX-License-Identifier: GPL-3.0-or-later
// Crystals through the real tick on the virtual analyser: a noisy through
// without a crystal never shows one, the virtual crystal under the same
// noise still does, and one narrow sweep round fs gives all seven values.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/form_load.h"
#include "app/handlers.h"
#include "app/mode_select.h"
#include "app/tick.h"
#include "core/numbers.h"
#include "fakes.h"
#include "model/app.h"
#include "serial_sim.h"
#include "sim/sim_switch.h"
#include "sim/virtual_serial.h"

namespace kx {
namespace {

struct NoisyRig : test::SerialSim, test::LoadedRig {
  explicit NoisyRig(const sim::SimConfig& c)
      : SerialSim(c), LoadedRig(Io(), s) {
    test::TickThrough(*app);
    SelectMode(*app, "Xtal");
    if (app->form.chkHold.Checked()) UserToggle(app->form.chkHold);
    app->form.txtStart.caption = "9.995";
    app->form.txtStop.caption = "10.045";
  }
};

TEST(CrystalClear, NoisyThroughWithoutACrystalShowsNone) {
  sim::SimConfig c;
  c.noise = 12;  // counts: 0.7 dB
  c.through = sim::ThroughLoad::Cable;
  NoisyRig rig(c);
  MainForm& f = rig.app->form;
  for (int k = 0; k < 40; ++k) {
    SCOPED_TRACE(k);
    test::TickThrough(*rig.app);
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

TEST(CrystalClear, CrystalUnderTheSameNoiseIsStillFound) {
  sim::SimConfig c;
  c.noise = 12;
  c.through = sim::ThroughLoad::Crystal;
  NoisyRig rig(c);
  MainForm& f = rig.app->form;
  int found = 0;
  for (int k = 0; k < 10; ++k) {
    test::TickThrough(*rig.app);
    const auto fs = ParseLocale(
        f.txtXtalFs.caption.substr(0, f.txtXtalFs.caption.find(' ')), Locale{});
    if (fs) {
      ++found;
      EXPECT_NEAR(*fs, c.crystalFreq, 300) << f.txtXtalFs.caption;
    }
  }
  EXPECT_GE(found, 8) << f.txtXtalFs.tooltip;
}

TEST(CrystalClear, OneNarrowSweepGivesAllSeven) {
  // 8 MHz, 18 fF, 12 ohm, 5 pF: the 3 dB peak is some 1 kHz wide and fp
  // lies 14.4 kHz above fs, the notch's upper flank beyond a 30 kHz sweep.
  sim::SimConfig c;  // shipped noise
  c.crystalFreq = 8e6;
  c.crystalR = 12;
  c.crystalCm = 18e-15;
  c.crystalC0 = 5e-12;
  NoisyRig rig(c);
  App& app = *rig.app;
  MainForm& f = app.form;
  f.txtStart.caption = "7.985";
  f.txtStop.caption = "8.015";
  for (MenuEntry& e : f.FindMenu("mnuSimulator")->entries)
    if (e.name == "mnuSimThroughCable") e.click();
  test::TickThrough(app);
  test::TickThrough(app);
  f.cmdXtalRef.click();
  ASSERT_TRUE(app.crystal.reference.Held());
  for (MenuEntry& e : f.FindMenu("mnuSimulator")->entries)
    if (e.name == "mnuSimThroughCrystal") e.click();
  test::TickThrough(app);
  test::TickThrough(app);
  for (Control* box : {&f.txtXtalFs, &f.txtXtalRm, &f.txtXtalLm, &f.txtXtalCm,
                       &f.txtXtalFp, &f.txtXtalC0, &f.txtXtalQ})
    EXPECT_NE(box->caption, "---") << box->name << ": " << box->tooltip;
  const double fp = 8e6 * std::sqrt(1 + 18e-15 / 5e-12);
  const auto shownFp = ParseLocale(
      f.txtXtalFp.caption.substr(0, f.txtXtalFp.caption.find(' ')), Locale{});
  ASSERT_TRUE(shownFp) << f.txtXtalFp.caption;
  EXPECT_NEAR(*shownFp, fp, 0.03 * (fp - 8e6));
  const auto c0 = ParseLocale(
      f.txtXtalC0.caption.substr(0, f.txtXtalC0.caption.find(' ')), Locale{});
  ASSERT_TRUE(c0) << f.txtXtalC0.caption;
  EXPECT_NEAR(*c0, 5.0, 0.15) << f.txtXtalC0.caption;  // pF
}

}  // namespace
}  // namespace kx
