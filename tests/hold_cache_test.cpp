// SPDX-License-Identifier: GPL-3.0-or-later
// A tick whose inputs have not changed (as on Hold) computes and draws
// nothing again, and a tick after any change leaves the window exactly as a
// tick without anything remembered would.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "app/mode_select.h"
#include "app/tick.h"
#include "core/control.h"
#include "fakes.h"
#include "model/app.h"

namespace kx {
namespace {

using test::ScriptedSerial;

// A 200-point serial sweep of readings that change from point to point,
// every trace on, then Hold. The idle exchange of a hold is one point.
struct HeldRig : test::LoadedRig {
  HeldRig() : LoadedRig(Small()) {
    // Each sweep reads a little higher than the one before.
    serial.AnswerCommands(
        [sweeps = 0](const ScriptedSerial::Command& command) mutable {
          std::string reply;
          const int points = ScriptedSerial::Points(command);
          if (points > 1) ++sweeps;
          // The phase bends, so that its slope depends on the points it is
          // fitted over.
          for (int k = 0; k < points; ++k)
            reply += ScriptedSerial::Group(100 + 3 * k + (k * k) % 5,
                                           300 + (k * 7) % 400 + 20 * sweeps);
          return reply;
        });
    MainForm& f = app->form;
    f.chkCal.value = 0;
    for (Control* c :
         {&f.chkPH, &f.chkRL, &f.chkZ, &f.chkXS, &f.chkRS, &f.chkSWR})
      c->value = 1;
    f.chkHold.value = 0;
    test::TickThrough(*app);
    SetCheck(f.chkHold, 1);
    test::TickThrough(*app);
  }
  static Settings Small() {
    Settings s = test::WorkingSettings();
    s.Champ = 200;
    s.Port_type = 2;
    return s;
  }
};

// Everything the window shows, but the cycle time.
std::string Shown(const App& app) {
  std::ostringstream out;
  for (const Control* c : app.form.all) {
    if (c == &app.form.txtSpeed) continue;
    out << c->name << '|' << c->caption << '|' << c->visible << c->enabled
        << '|' << c->value << '|' << c->x1 << ',' << c->y1 << ',' << c->x2
        << ',' << c->y2 << '|' << c->left << ',' << c->top << '|';
    for (const Segment& s : c->drawing)
      out << s.x1 << ',' << s.y1 << ',' << s.x2 << ',' << s.y2 << ',' << s.color
          << ',' << s.dashed << ';';
    out << '\n';
  }
  return out.str();
}

TEST(HoldCache, HeldTicksDrawNothingAgain) {
  HeldRig rig;
  const Control& pic = rig->form.picGraph1;
  ASSERT_FALSE(pic.drawing.empty());
  const uint64_t generation = pic.drawingGeneration;
  const std::string before = Shown(*rig);
  for (int k = 0; k < 3; ++k) test::TickThrough(*rig);
  EXPECT_EQ(pic.drawingGeneration, generation);
  EXPECT_EQ(Shown(*rig), before);
}

TEST(HoldCache, EveryInputChangeShowsWhatAFreshTickShows) {
  struct Case {
    const char* what;
    std::function<void(App&)> change;
  } cases[] = {
      {"offset box", [](App& a) { a.form.txtRLoffset.caption = "3.5"; }},
      {"level scale", [](App& a) { UserToggle(a.form.chkRLx2); }},
      {"trace switch", [](App& a) { a.form.chkSWR.value = 0; }},
      {"colour", [](App& a) { a.settings.colorS2 = 12345; }},
      {"detector constant", [](App& a) { a.settings.RL_a = 1.25f; }},
      {"reference impedance", [](App& a) { a.settings.Z_value = 75; }},
      {"loop calibration",
       [](App& a) { a.loopCal.LoopCal.assign(a.loopCal.LoopCal.size(), 2); }},
      {"memory", [](App& a) { a.form.cmdMemory.click(); }},
      // The memory's traces are kept apart from the sweep's: they follow
      // the calibration too.
      {"offset box, memory held",
       [](App& a) {
         a.form.cmdMemory.click();
         test::TickThrough(a);
         a.form.txtRLoffset.caption = "3.5";
       }},
      {"marker", [](App& a) { SetLineX(a.form.linM1, a.form.linM1.x1 + 900); }},
      {"chart size",
       [](App& a) {
         a.form.picGraph1.width *= 1.5f;
         a.form.picGraph1.height *= 0.8f;
       }},
      {"mode", [](App& a) { SelectMode(a, "Transmission"); }},
      {"group delay's aperture",
       [](App& a) {
         SelectMode(a, "Transmission");
         UserToggle(a.form.chkGD);
         SetCheck(a.form.chkHold, 0);
         test::TickThrough(a);
         SetCheck(a.form.chkHold, 1);
         test::TickThrough(a);
         a.form.txtGDAperture.caption = "9";
       }},
      {"crystal mode and its reference",
       [](App& a) {
         SelectMode(a, "Xtal");
         SetCheck(a.form.chkHold, 0);
         test::TickThrough(a);
         SetCheck(a.form.chkHold, 1);
         Tick(a);
         a.form.cmdXtalRef.click();
       }},
      {"new sweep",
       [](App& a) {
         SetCheck(a.form.chkHold, 0);
         test::TickThrough(a);
         SetCheck(a.form.chkHold, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeldRig rig;
    const std::string held = Shown(*rig);
    c.change(*rig);
    test::TickThrough(*rig);
    test::TickThrough(*rig);
    const std::string cached = Shown(*rig);
    EXPECT_NE(cached, held);         // the change shows
    rig->session.tickCache.reset();  // nothing remembered
    test::TickThrough(*rig);
    EXPECT_EQ(Shown(*rig), cached);
  }
}

}  // namespace
}  // namespace kx
