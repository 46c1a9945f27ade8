// SPDX-License-Identifier: GPL-3.0-or-later
// Averaging through the real tick on the virtual analyser (shipped noise):
// the sweep on show is the mean of the raw readings of the last N sweeps,
// the mean restarts when what is measured changes, and the menu holds one
// choice.
#include "measure/average.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/averaging.h"
#include "app/form_load.h"
#include "app/handlers.h"
#include "app/mode_select.h"
#include "app/tick.h"
#include "app/window_link.h"
#include "core/numbers.h"
#include "fakes.h"
#include "model/app.h"
#include "serial_sim.h"
#include "sim/sim_switch.h"
#include "sim/virtual_serial.h"

namespace kx {
namespace {

struct AvgRig : test::SerialSim, test::LoadedRig {
  AvgRig() : LoadedRig(Io(), s, 12e6f, 17e6f) {
    test::TickThrough(*app);
    if (app->form.chkHold.Checked()) UserToggle(app->form.chkHold);
  }
  MainForm& Form() { return app->form; }
  void Click(const std::string& entry) {
    MenuEntry* e = Form().FindMenuEntry(entry);
    ASSERT_NE(e, nullptr) << entry;
    e->click();
  }
  // One tick; the raw readings the link delivered in it.
  std::vector<float> Sweep() {
    test::TickThrough(*app);
    return Buffers(*app).Adc_mag;
  }
};

std::string Checked(MainForm& f) {
  std::string out;
  for (const MenuEntry& e : f.FindMenu("mnuAverage")->entries)
    if (e.checked) out += e.caption + " ";
  return out;
}

TEST(Average, MenuHoldsOneChoiceOneByDefault) {
  AvgRig rig;
  MainForm& f = rig.Form();
  const Menu* m = f.FindMenu("mnuAverage");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->caption, "Average");
  std::string captions;
  for (const MenuEntry& e : m->entries) {
    EXPECT_TRUE(e.checkable) << e.name;
    captions += e.name + "=" + e.caption + " ";
  }
  EXPECT_EQ(captions, "mnuAvg1=1 mnuAvg2=2 mnuAvg4=4 mnuAvg8=8 mnuAvg16=16 ");
  EXPECT_EQ(Checked(f), "1 ");
  rig.Click("mnuAvg8");
  EXPECT_EQ(Checked(f), "8 ");
  EXPECT_EQ(rig.app->average.count, 8);
  rig.Click("mnuAvg2");
  EXPECT_EQ(Checked(f), "2 ");
  // A count the menu does not offer changes nothing.
  SetAverageCount(*rig.app, 3);
  EXPECT_EQ(rig.app->average.count, 2);
  EXPECT_EQ(Checked(f), "2 ");
}

TEST(Average, SweepOnShowIsTheMeanOfTheLastRawReadings) {
  AvgRig rig;
  App& app = *rig.app;
  MainForm& f = rig.Form();
  rig.Click("mnuAvg4");
  std::deque<std::vector<float>> raw;
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    raw.push_back(rig.Sweep());
    if (raw.size() > 4) raw.pop_front();
    // "Average k/4" while the mean fills, nothing once it is full.
    if (k < 4) {
      EXPECT_TRUE(f.lblAverage.visible);
      EXPECT_EQ(f.lblAverage.caption, "Average " + std::to_string(k) + "/4");
    } else {
      EXPECT_FALSE(f.lblAverage.visible);
    }
    ASSERT_TRUE(app.sweep);
    int differ = 0;
    for (size_t i = 0; i < app.sweep->Size(); ++i) {
      if (!app.sweep->Measured(i)) continue;
      double sum = 0;
      for (const auto& r : raw) sum += r[i];
      const double mean = sum / static_cast<double>(raw.size());
      ASSERT_NEAR(app.sweep->mag[i], mean, 1e-4) << i;
      differ += app.sweep->mag[i] != raw.back()[i];
    }
    // The noise makes the mean differ from the last sweep's readings.
    if (k > 1) {
      EXPECT_GT(differ, 50);
    }
  }
}

// The mean of the last sweeps is exact whatever the readings are: whole
// counts, as an analyser gives them, a fraction, one beyond 16 bits, one
// below 0.
TEST(Average, MeanIsExactForAnyReadings) {
  for (const float odd : {0.0f, 0.25f, 70000.0f, -3.0f}) {
    SCOPED_TRACE(odd);
    SweepAverage a;
    a.count = 3;
    Control label;
    const std::string key = "one load";
    std::vector<std::shared_ptr<const Sweep>> sweeps;
    std::shared_ptr<const Sweep> shown;
    for (int k = 0; k < 5; ++k) {
      auto s = std::make_shared<Sweep>();
      s->Reset(3);
      for (size_t i = 0; i < s->Size(); ++i) {
        s->measured[i] = kRead;
        s->mag[i] = static_cast<float>(100 * k + 7 * i) + (i == 2 ? odd : 0);
        s->ph[i] = static_cast<float>(5 * k + i) + (k == 1 ? odd : 0);
      }
      NoteSweepCommand(a, key);
      shown = AverageSweep(a, label, key, *s);
      sweeps.push_back(s);
    }
    ASSERT_TRUE(shown);
    for (size_t i = 0; i < shown->Size(); ++i) {
      double mag = 0, ph = 0;
      for (size_t k = sweeps.size() - 3; k < sweeps.size(); ++k) {
        mag += sweeps[k]->mag[i];
        ph += sweeps[k]->ph[i];
      }
      EXPECT_EQ(shown->mag[i], static_cast<float>(mag / 3)) << i;
      EXPECT_EQ(shown->ph[i], static_cast<float>(ph / 3)) << i;
    }
  }
}

TEST(Average, RestartsWhenWhatIsMeasuredChanges) {
  struct Case {
    const char* what;
    std::function<void(AvgRig&)> change;
  } cases[] = {
      {"limits", [](AvgRig& r) { r.Form().txtStop.caption = "18"; }},
      {"mode",
       [](AvgRig& r) {
         SelectMode(*r.app, "Cable Loss");
         if (r.Form().chkHold.Checked()) UserToggle(r.Form().chkHold);
       }},
      {"path (Transmission)",
       [](AvgRig& r) {
         SelectMode(*r.app, "Transmission");
         if (r.Form().chkHold.Checked()) UserToggle(r.Form().chkHold);
         if (r.Form().chkCal.Checked()) UserToggle(r.Form().chkCal);
       }},
      {"virtual load", [](AvgRig& r) { r.Click("mnuSimLoad50ohm"); }},
      // The sign check's second step: the same load behind a capacitor.
      {"series capacitor", [](AvgRig& r) { r.Click("mnuSimSeriesC"); }},
      {"count", [](AvgRig& r) { r.Click("mnuAvg8"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AvgRig rig;
    App& app = *rig.app;
    rig.Click("mnuAvg4");
    rig.Sweep();
    rig.Sweep();
    ASSERT_EQ(rig.Form().lblAverage.caption, "Average 2/4");
    c.change(rig);
    const std::vector<float> raw = rig.Sweep();
    const int n = app.average.count;
    EXPECT_EQ(rig.Form().lblAverage.caption, "Average 1/" + std::to_string(n));
    ASSERT_TRUE(app.sweep);
    for (size_t i = 0; i < app.sweep->Size(); ++i)
      if (app.sweep->Measured(i)) {
        ASSERT_EQ(app.sweep->mag[i], raw[i]) << i;
      }
  }
}

// A reply in flight when the load changes was commanded, and measured, on
// the old load: it joins no mean, the one on show stays until the first
// sweep commanded after the change, and that sweep starts the new mean
// alone, also when Hold comes after it. (It used to start the new mean and
// mix the old load into it for N sweeps.)
TEST(Average, ASweepInFlightAtAChangeJoinsNoMean) {
  struct Case {
    const char* what;
    const char* entry;
  } cases[] = {
      {"series capacitor", "mnuSimSeriesC"},
      {"virtual load", "mnuSimLoad50ohm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // What the marker reads on the new load alone.
    std::string alone;
    {
      AvgRig ref;
      ref.Click(c.entry);
      ref.Sweep();
      ref.Sweep();
      alone = ref.Form().txtMkr1RL.caption;
    }
    AvgRig rig;
    App& app = *rig.app;
    MainForm& f = rig.Form();
    rig.Click("mnuAvg8");
    for (int k = 0; k < 8; ++k) rig.Sweep();
    const std::string before = f.txtMkr1RL.caption;
    ASSERT_NE(before, alone);

    Tick(app);  // the command goes out
    ASSERT_TRUE(Link(app).SweepUnderWay());
    rig.Click(c.entry);
    while (Link(app).SweepUnderWay() || Link(app).Busy()) {
      app.io.clock->SleepMs(10);
      Tick(app);
    }
    // The reply in flight is not shown: the old load's mean stays.
    EXPECT_EQ(f.txtMkr1RL.caption, before);
    EXPECT_FALSE(f.lblAverage.visible) << f.lblAverage.caption;

    rig.Sweep();  // the first sweep commanded after the change
    EXPECT_EQ(f.lblAverage.caption, "Average 1/8");
    SetCheck(f.chkHold, 1);
    for (int k = 0; k < 3; ++k) Tick(app);
    // The return loss at marker 1, dB: the readings' noise moves it by
    // hundredths.
    const auto shown = ParseLocale(f.txtMkr1RL.caption, Locale{});
    const auto want = ParseLocale(alone, Locale{});
    ASSERT_TRUE(shown && want) << f.txtMkr1RL.caption << " " << alone;
    EXPECT_NEAR(*shown, *want, 0.2) << "on the new load alone " << alone
                                    << ", before the change " << before;
  }
}

}  // namespace
}  // namespace kx
