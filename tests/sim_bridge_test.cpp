// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual analyser's bridge: an error box from a .s2p that scikit-rf
// wrote, read as scikit-rf cascades it; the settings keys; the menu entry
// with its dialog; and a sweep through the whole program behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "bridge_rig.h"
#include "sim/file_device.h"
#include "sim/rf_model.h"
#include "sim/sim_config.h"

namespace kx::sim {
namespace {

// What scikit-rf makes of the RC load behind the 20 dB bridge.
std::vector<std::pair<double, Complex>> Bridged(const test::BridgeFiles& m) {
  std::istringstream in(test::TempDir::Read(m.Path("bridged.txt")));
  std::vector<std::pair<double, Complex>> out;
  double f, re, im;
  while (in >> f >> re >> im) out.push_back({f, {re, im}});
  return out;
}

TEST(SimBridge, ReadsTheLoadThroughTheErrorBoxAsScikitRfCascadesIt) {
  const test::BridgeFiles& m = test::MadeBridgeFiles();
  ASSERT_TRUE(m.ok) << m.output;
  const auto truth = Bridged(m);
  ASSERT_EQ(truth.size(), 346u);
  std::string reason;
  SimConfig c;
  c.load = ReflectionLoad::File;
  c.loadFile = ReadFileDevice(m.Path("rc.s1p"), false, reason);
  c.bridge = Bridge::File;
  c.bridgeFile = ReadFileBridge(m.Path("bridge_20db.s2p"), reason);
  ASSERT_TRUE(c.loadFile && c.bridgeFile) << reason;
  const RfModel model(c);
  double worst = 0;
  for (const auto& [f, s] : truth)
    worst = std::max(worst, std::abs(model.AtBridge(f) - s));
  EXPECT_LT(worst, 1e-12);
  // The load itself is what it was; only the detector sees the bridge.
  EXPECT_EQ(model.Reflection(7e6), c.loadFile->At(7e6, 0.0));
  EXPECT_EQ(model.Coefficient(7e6, Path::Reflection), model.AtBridge(7e6));
  // Outside the file's range the bridge is ideal, and so is Bridge=ideal.
  EXPECT_EQ(model.AtBridge(40e6), model.Reflection(40e6));
  c.bridge = Bridge::Ideal;
  EXPECT_EQ(RfModel(c).AtBridge(7e6), RfModel(c).Reflection(7e6));
}

TEST(SimBridge, SettingsKeysNameTheFileAndItsRangeOrSayWhyNot) {
  const test::BridgeFiles& m = test::MadeBridgeFiles();
  ASSERT_TRUE(m.ok) << m.output;
  // A file read is a note, as the load's and the through's are: no warning
  // at start for a file that works.
  std::string warnings, notes;
  const SimConfig good = ReadSimConfig(
      m.dir.Write("good.ini",
                  "[SIMULATOR]\nBridge=FILE\nBridgeFile=bridge_15db.s2p\n"),
      &warnings, &notes);
  EXPECT_EQ(warnings, "");
  EXPECT_EQ(good.bridge, Bridge::File);
  ASSERT_TRUE(good.bridgeFile);
  EXPECT_EQ(good.bridgeFile->s11.path, m.Path("bridge_15db.s2p"));
  EXPECT_NE(notes.find("bridge is read from " + m.Path("bridge_15db.s2p") +
                       ": 500 kHz to 35 MHz, 346 points; outside that "
                       "range it is ideal"),
            std::string::npos)
      << notes;
  EXPECT_EQ(ReadSimConfig(m.dir.Write("none.ini", "[SIMULATOR]\n")).bridge,
            Bridge::Ideal);
  struct Case {
    const char* keys;
    const char* warning;
  } cases[] = {
      {"Bridge=file\n", "Bridge=file needs BridgeFile=PATH"},
      {"Bridge=file\nBridgeFile=rc.s1p\n",
       "rc.s1p: a bridge is read from a .s2p file; the bridge stays ideal"},
      {"Bridge=file\nBridgeFile=missing.s2p\n",
       "missing.s2p: No such file or directory"},
      {"Bridge=lossy\n", "Bridge=lossy cannot be used"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    warnings.clear();
    const SimConfig b = ReadSimConfig(
        m.dir.Write("bad.ini", std::string("[SIMULATOR]\n") + k.keys),
        &warnings);
    EXPECT_EQ(b.bridge, Bridge::Ideal);
    EXPECT_NE(warnings.find(k.warning), std::string::npos) << warnings;
  }
}

// The menu entry puts the error box in and, checked, takes it out; a sweep
// through the program reads the load through it, with the detector's noise.
TEST(SimBridge, MenuEntryPutsTheBridgeInAndTakesItOut) {
  const test::BridgeFiles& m = test::MadeBridgeFiles();
  ASSERT_TRUE(m.ok) << m.output;
  test::BridgeRig rig;
  std::string message;
  ASSERT_TRUE(rig.simSwitch.SetLoadFile(m.Path("rc.s1p"), message));
  auto entry = [&]() -> MenuEntry& {
    return *rig.a().form.FindMenuEntry("mnuSimBridgeFile");
  };
  EXPECT_EQ(entry().caption, "Bridge from file\u2026");
  EXPECT_FALSE(entry().checked);

  // A file that is no bridge: the reason, and the bridge stays ideal.
  rig.dialogs.fileAnswers = {m.Path("rc.s1p")};
  rig.Menu("mnuSimBridgeFile");
  ASSERT_EQ(rig.dialogs.messages.size(), 1u);
  EXPECT_EQ(rig.dialogs.messages[0].text,
            "The virtual analyser's bridge could not be read from\n" +
                m.Path("rc.s1p") + "\n\na bridge is read from a .s2p file");
  EXPECT_EQ(rig.simSwitch.Bridge(), "ideal");
  EXPECT_FALSE(entry().checked);

  rig.dialogs.fileAnswers = {m.Path("bridge_20db.s2p")};
  rig.Menu("mnuSimBridgeFile");
  EXPECT_EQ(rig.dialogs.fileRequests.back().first,
            "Touchstone 2-port (*.s2p)|*.s2p|");
  ASSERT_EQ(rig.dialogs.messages.size(), 2u);
  EXPECT_EQ(rig.dialogs.messages[1].text,
            "The virtual analyser's bridge is now read from " +
                m.Path("bridge_20db.s2p") +
                ": 500 kHz to 35 MHz, 346 points.\n\nOutside that range it "
                "is ideal.");
  EXPECT_EQ(rig.dialogs.messages[1].icon, MsgIcon::Information);
  EXPECT_TRUE(entry().checked);
  EXPECT_EQ(rig.simSwitch.BridgeFile(), m.Path("bridge_20db.s2p"));

  const auto truth = Bridged(m);
  auto worst = [&](const Result& r) {
    double db = 0, deg = 0;
    int points = 0;
    for (const ResultPoint& p : r.points) {
      if (!p.valid) continue;
      ++points;
      Complex want;
      for (size_t k = 1; k < truth.size(); ++k)
        if (p.freq <= truth[k].first) {
          const double t = (p.freq - truth[k - 1].first) /
                           (truth[k].first - truth[k - 1].first);
          want =
              truth[k - 1].second + t * (truth[k].second - truth[k - 1].second);
          break;
        }
      db = std::max(db, std::abs(p.levelRaw - 20 * std::log10(std::abs(want))));
      deg = std::max(deg, std::abs(p.phaseDeg - std::abs(std::arg(want)) * 180 /
                                                    std::numbers::pi));
    }
    EXPECT_EQ(points, rig.a().settings.Champ);  // the serial link: 1 to Champ
    return std::make_pair(db, deg);
  };
  auto [db, deg] = worst(rig.Sweep());
  EXPECT_LT(db, 0.25);
  EXPECT_LT(deg, 1.0);

  // Checked, a click takes it out without a dialog: the load as it is.
  const size_t asked = rig.dialogs.fileRequests.size();
  rig.Menu("mnuSimBridgeFile");
  EXPECT_EQ(rig.dialogs.fileRequests.size(), asked);
  EXPECT_EQ(rig.simSwitch.Bridge(), "ideal");
  EXPECT_FALSE(entry().checked);
  const Result bare = rig.Sweep();
  std::tie(db, deg) = worst(bare);
  EXPECT_GT(db, 1);
}

}  // namespace
}  // namespace kx::sim
