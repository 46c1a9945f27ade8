// SPDX-License-Identifier: GPL-3.0-or-later
// All / None and the nine colour buttons: exactly which controls and which
// colour value each button changes.
#include "traces/trace_switches.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "fakes.h"
#include "model/app.h"

namespace kx {
namespace {

using test::Rig;

TEST(TraceSwitches, NoneThenAllInOrder) {
  Rig r;
  MainForm& f = r->form;
  std::vector<std::string> order;
  // The array order is also the click order both buttons are expected to follow, so the two lists
  // below must change along with it.
  const std::array<Control*, 6> boxes = {&f.chkSWR, &f.chkZ,  &f.chkRL,
                                         &f.chkPH,  &f.chkRS, &f.chkXS};
  for (Control* c : boxes) {
    c->value = 1;
    // The recorder replaces whatever handler the box had. It captures c by value because the loop
    // variable is gone by the time a button runs it, while order is shared by all six.
    c->click = [&order, c] { order.push_back(c->name); };
  }
  f.chkZ.value = 0;  // already clear: setting it again runs nothing

  f.cmdNoTraces.click();
  for (Control* c : boxes) EXPECT_EQ(c->value, 0) << c->name;
  EXPECT_EQ(order, (std::vector<std::string>{"chkSWR", "chkRL", "chkPH",
                                             "chkRS", "chkXS"}));
  // Without this the names from None would stay in front of those from All. All six boxes are now
  // 0, so this time chkZ changes too and its handler is expected to run.
  order.clear();
  f.cmdAllTraces.click();
  for (Control* c : boxes) EXPECT_EQ(c->value, 1) << c->name;
  EXPECT_EQ(order, (std::vector<std::string>{"chkSWR", "chkZ", "chkRL", "chkPH",
                                             "chkRS", "chkXS"}));
}

// Every colour property of every control, to see what a click changed.
using ColourList = std::vector<std::pair<std::string, std::array<int32_t, 3>>>;
// Entries follow the order of f.all, so two snapshots of one form can be compared index by index.
// In each array 0 is the text colour, 1 the border and 2 the background.
ColourList Colours(MainForm& f) {
  ColourList out;
  for (Control* c : f.all)
    out.push_back({c->name, {c->foreColor, c->borderColor, c->backColor}});
  return out;
}

// Index 0 is colorS1, so a traceValue of 5 in the cases below means colorS6.
std::array<float, 6> TraceValues(const Settings& s) {
  return {s.colorS1, s.colorS2, s.colorS3, s.colorS4, s.colorS5, s.colorS6};
}

TEST(ColourButtons, EachButtonRecoloursItsRowOnly) {
  struct Case {
    const char* button;
    int traceValue;  // index into colorS1..colorS6, -1 for a marker
    // Controls in texts must change foreColor, those in lines borderColor.
    std::vector<std::string> texts, lines;
  };
  const std::vector<Case> cases = {
      {"cmdSWRColour",
       5,
       {"lblSWR", "lblMkrSWR", "lblSWRy", "lblswr10", "lblswr75", "lblswr50",
        "lblswr30", "lblswr15", "lblswr1"},
       {}},
      {"cmdZColour", 4, {"lblZ", "lblMkrZ"}, {}},
      {"cmdRLColour",
       1,
       {"lblRL_SWR", "lblRL", "lbl3db", "lbl10dB", "lbl20dB", "lbl30dB",
        "lblMkrRL"},
       {"LineRL1", "LineRL2", "LineRL3", "LineRL4"}},
      {"cmdPHColour",
       0,
       {"lblPH", "lblMkrPH", "lblPHlab", "lbl0ohm", "lbl75ohm", "lbl150ohm",
        "lbl225ohm", "lbl300ohm"},
       {"LinePH1", "LinePH2", "LinePH3", "LinePH4", "LinePH5"}},
      {"cmdRSColour", 3, {"lblRS", "lblMKrRS"}, {}},
      // lblMkrXS follows through the readouts, not here.
      {"cmdXSColour", 2, {"lblXS"}, {}},
      {"cmdMkr1Colour", -1, {"lblM1"}, {"linM1"}},
      {"cmdMkr2Colour", -1, {"lblM2"}, {"linM2"}},
      {"cmdMkr3Colour", -1, {}, {"linM3"}},
  };
  // As a number this is 1193046, below 2^24, so the cast to float further down keeps it exactly.
  const int32_t chosen = 0x123456;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // A new form for each button keeps one case's colours out of the next case's starting
    // snapshot.
    Rig r;
    App& a = *r;
    Control* button = a.form.Find(c.button);
    ASSERT_NE(button, nullptr);
    const auto before = Colours(a.form);
    const auto valuesBefore = TraceValues(a.settings);
    // The answer has to be queued before the click, which asks for it while it runs.
    r.dialogs.colourAnswers.push_back(chosen);

    button->click();

    const auto after = Colours(a.form);
    const std::set<std::string> texts(c.texts.begin(), c.texts.end());
    const std::set<std::string> lines(c.lines.begin(), c.lines.end());
    ASSERT_EQ(after.size(), before.size());
    // Going through every control, not just the listed ones, also catches a button that recolours
    // something outside its row.
    for (size_t k = 0; k < before.size(); ++k) {
      const auto& [name, was] = before[k];
      SCOPED_TRACE(name);
      const auto& now = after[k].second;
      EXPECT_EQ(now[0], texts.count(name) ? chosen : was[0]);
      EXPECT_EQ(now[1], lines.count(name) ? chosen : was[1]);
      // The clicked button itself takes the chosen colour as its background.
      EXPECT_EQ(now[2], name == c.button ? chosen : was[2]);
    }
    // Only the one slot may differ: cmdRLColour has index 1, so colorS2 alone becomes 1193046. For
    // a marker, -1 leaves the copy as it was, so no trace setting may change.
    auto values = valuesBefore;
    if (c.traceValue >= 0) values[c.traceValue] = static_cast<float>(chosen);
    EXPECT_EQ(TraceValues(a.settings), values);
  }
}

TEST(ColourButtons, CancelledDialogAppliesNothing) {
  Rig r;
  App& a = *r;
  const auto before = Colours(a.form);
  const auto valuesBefore = TraceValues(a.settings);
  r.dialogs.colourAnswers.push_back(std::nullopt);
  a.form.cmdRLColour.click();
  // Unchanged colours alone would also pass if the click did nothing.
  EXPECT_TRUE(r.dialogs.colourAnswers.empty());  // the dialog was shown
  EXPECT_EQ(Colours(a.form), before);
  EXPECT_EQ(TraceValues(a.settings), valuesBefore);
}

}  // namespace
}  // namespace kx
