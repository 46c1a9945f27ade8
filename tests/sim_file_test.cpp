// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual analyser's file devices and its series capacitor: files that
// scikit-rf wrote, read as scikit-rf reads them; the settings keys; the
// Virtual analyser menu's entries with their dialogs; and sweeps through the
// whole program on those devices.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/calibration.h"
#include "app/handlers.h"
#include "app/mode_select.h"
#include "app/simulator_menu.h"
#include "app/tick.h"
#include "fakes.h"
#include "files/reference_file.h"
#include "measure/reflection.h"
#include "model/app.h"
#include "sim/file_device.h"
#include "sim/rf_model.h"
#include "sim/sim_config.h"
#include "sim/sim_switch.h"
#include "sim/virtual_serial.h"
#include "temp_files.h"

namespace kx::sim {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The files of touchstone_make.py, and scikit-rf's own reading of them
// against 50 ohm, made once for all tests.
struct Made {
  test::TempDir dir;
  std::string output;
  bool ok = false;
  std::map<std::string, std::vector<std::pair<double, Complex>>> truth;

  Made() {
    const std::string command = std::string(KORVEX_PYTHON) + " " +
                                KORVEX_TOUCHSTONE_MAKER + " " +
                                dir.path().string() + " 2>&1";
    if (FILE* p = popen(command.c_str(), "r")) {
      for (int c; (c = std::fgetc(p)) != EOF;) output += static_cast<char>(c);
      ok = pclose(p) == 0;
    }
    std::istringstream in(test::TempDir::Read(Path("truth.txt")));
    std::string name;
    double f, re, im;
    while (in >> name >> f >> re >> im) truth[name].push_back({f, {re, im}});
    ok = ok && truth.size() == 4;
  }
  std::string Path(const std::string& name) const {
    return (dir.path() / name).string();
  }
  // scikit-rf's values between its probes (which hold every point of the
  // file), linear in real and imaginary parts as its interpolation is.
  std::optional<Complex> Truth(const std::string& name, double f) const {
    const auto& t = truth.at(name);
    for (size_t k = 1; k < t.size(); ++k)
      if (f >= t[k - 1].first && f <= t[k].first) {
        const double a = (f - t[k - 1].first) / (t[k].first - t[k - 1].first);
        return t[k - 1].second + a * (t[k].second - t[k - 1].second);
      }
    return std::nullopt;
  }
};

const Made& Files() {
  static const Made made;
  return made;
}

TEST(SimFile, ReadsWhatScikitRfWroteAsScikitRfReadsIt) {
  const Made& m = Files();
  ASSERT_TRUE(m.ok) << m.output;
  for (const auto& [name, probes] : m.truth) {
    SCOPED_TRACE(name);
    const bool through = name.ends_with(".s2p");
    std::string reason;
    const auto dev = ReadFileDevice(m.Path(name), through, reason);
    ASSERT_TRUE(dev) << reason;
    double worst = 0;
    for (const auto& [f, s] : probes)
      worst = std::max(worst, std::abs(dev->At(f, 5.0) - s));
    // The files hold 17 digits, or dB and degrees whose conversion loses a
    // few.
    EXPECT_LT(worst, 1e-9);
    // Outside the file: what the caller gives (an open, no through).
    EXPECT_EQ(dev->At(dev->Lowest() * 0.999, 5.0), 5.0);
    EXPECT_EQ(dev->At(dev->Highest() * 1.001, 5.0), 5.0);
    EXPECT_EQ(dev->RangeText(), through ? "5 MHz to 9 MHz, 81 points"
                                        : "1 MHz to 30 MHz, 59 points");
  }
  // A .s1p taken as a through: its numbers as they stand, since no change
  // of reference describes a transmission given as a one-port.
  std::string reason;
  const auto s1p = ReadFileDevice(m.Path("antenna_db.s1p"), true, reason);
  ASSERT_TRUE(s1p) << reason;
  const std::string text = test::TempDir::Read(m.Path("antenna_db.s1p"));
  double f = 0, db = 0, deg = 0;
  ASSERT_EQ(std::sscanf(text.c_str() + text.find("\n1.0 "), "%lf %lf %lf", &f,
                        &db, &deg),
            3);
  EXPECT_LT(std::abs(s1p->At(1e6, 5.0) -
                     std::polar(std::pow(10, db / 20), deg * kTwoPi / 360)),
            1e-12);
}

// A reference drawn from the same files reads what the virtual analyser
// plays: scikit-rf's level against 50 ohm at every point of the file,
// whatever resistance the file was written against.
TEST(SimFile, AReferenceReadsTheFilesAsTheVirtualAnalyserPlaysThem) {
  const Made& m = Files();
  ASSERT_TRUE(m.ok) << m.output;
  for (const auto& [name, probes] : m.truth) {
    SCOPED_TRACE(name);
    const bool s21 = name.ends_with(".s2p");
    ReferenceData ref;
    std::string reason;
    ASSERT_TRUE(ReadReference(name, test::TempDir::Read(m.Path(name)), s21, ref,
                              reason))
        << reason;
    EXPECT_EQ(ref.reflection, !s21);
    ASSERT_EQ(ref.freq.size(), s21 ? 81u : 59u);
    for (size_t k = 0; k < ref.freq.size(); ++k)
      EXPECT_NEAR(ref.level[k],
                  20 * std::log10(std::abs(*m.Truth(name, ref.freq[k]))), 1e-8)
          << ref.freq[k];
  }
}

// The capacitor adds its reactance to whatever load is on the bridge, an
// open staying an open; outside a file's range the load is an open and the
// through passes nothing.
TEST(SimFile, SeriesCapacitorOnEveryLoadAndTheFileRangesEdges) {
  const Made& m = Files();
  ASSERT_TRUE(m.ok) << m.output;
  std::string reason;
  SimConfig file;
  file.load = ReflectionLoad::File;
  file.loadFile = ReadFileDevice(m.Path("antenna_ri.s1p"), false, reason);
  file.through = ThroughLoad::File;
  file.throughFile = ReadFileDevice(m.Path("filter.s2p"), true, reason);
  ASSERT_TRUE(file.loadFile && file.throughFile) << reason;
  EXPECT_EQ(RfModel(file).Reflection(0.9e6), 1.0);
  EXPECT_EQ(RfModel(file).Reflection(31e6), 1.0);
  EXPECT_EQ(RfModel(file).Transmission(4.9e6), 0.0);
  EXPECT_EQ(RfModel(file).Transmission(9.1e6), 0.0);
  EXPECT_LT(
      std::abs(RfModel(file).Transmission(7e6) - *m.Truth("filter.s2p", 7e6)),
      1e-9);

  for (ReflectionLoad load :
       {ReflectionLoad::Antenna, ReflectionLoad::Ohm50, ReflectionLoad::Short,
        ReflectionLoad::OpenCable, ReflectionLoad::File}) {
    SCOPED_TRACE(LoadName(load));
    SimConfig bare = file;
    bare.load = load;
    SimConfig withC = bare;
    withC.seriesC = 100e-12;
    for (double f : {3.5e6, 14.2e6, 28e6}) {
      const Complex zc(0, -1 / (kTwoPi * f * 100e-12));
      const Complex want = RfModel(bare).Impedance(f) + zc;
      EXPECT_LT(std::abs(RfModel(withC).Impedance(f) - want),
                1e-6 * std::abs(want))
          << f;
    }
  }
  SimConfig open;
  open.load = ReflectionLoad::Open;
  open.seriesC = 100e-12;
  EXPECT_EQ(RfModel(open).Reflection(7e6), 1.0);
}

TEST(SimFile, SettingsKeysNameTheFileAndItsRangeOrSayWhyNot) {
  const Made& m = Files();
  ASSERT_TRUE(m.ok) << m.output;
  const test::TempDir& dir = m.dir;
  // A relative LoadFile is found beside the settings file.
  const std::string good =
      dir.Write("good.ini",
                "[SIMULATOR]\nLoad=file\nLoadFile=antenna_db.s1p\n"
                "Through=FILE\nThroughFile=" +
                    m.Path("filter.s2p") + "\nSeriesC=47\n");
  std::string warnings, notes;
  const SimConfig c = ReadSimConfig(good, &warnings, &notes);
  // Files read as asked are no warning, only a note.
  EXPECT_EQ(warnings, "");
  EXPECT_EQ(c.load, ReflectionLoad::File);
  EXPECT_EQ(c.through, ThroughLoad::File);
  ASSERT_TRUE(c.loadFile && c.throughFile);
  EXPECT_EQ(c.loadFile->path, m.Path("antenna_db.s1p"));
  EXPECT_DOUBLE_EQ(c.seriesC, 47e-12);
  EXPECT_NE(
      notes.find("reflection load is read from " + m.Path("antenna_db.s1p") +
                 ": 1 MHz to 30 MHz, 59 points; outside that range "
                 "it reads as an open"),
      std::string::npos)
      << notes;
  EXPECT_NE(notes.find("through is read from " + m.Path("filter.s2p") +
                       ": 5 MHz to 9 MHz, 81 points; outside that range "
                       "nothing passes"),
            std::string::npos)
      << notes;

  ASSERT_EQ(mkfifo(m.Path("pipe.s1p").c_str(), 0600), 0);
  dir.Write("bad.s1p", "# MHz S RI\n1 0.5\n");
  struct Case {
    const char* keys;
    const char* warning;
  } cases[] = {
      {"Load=file\nLoadFile=missing.s1p\n",
       "missing.s1p: No such file or directory; the built-in default stays"},
      {"Load=file\n", "Load=file needs LoadFile=PATH"},
      {"Load=file\nLoadFile=filter.s2p\n",
       "a reflection load is read from a .s1p file"},
      // The one reader's words, as every file the program reads gives them.
      {"Load=file\nLoadFile=pipe.s1p\n", "pipe.s1p: It is not a regular file"},
      {"Load=file\nLoadFile=bad.s1p\n", "bad.s1p: the last point is "},
      {"Through=file\nThroughFile=truth.txt\n",
       "a through is read from a .s2p or .s1p file"},
      {"Through=file\n", "Through=file needs ThroughFile=PATH"},
      {"SeriesC=-1\n", "SeriesC=-1 cannot be used"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    warnings.clear();
    const SimConfig b = ReadSimConfig(
        dir.Write("bad.ini", std::string("[SIMULATOR]\n") + k.keys), &warnings);
    EXPECT_EQ(b.load, ReflectionLoad::Antenna);
    EXPECT_EQ(b.through, ThroughLoad::Cable);
    EXPECT_EQ(b.seriesC, 0);
    EXPECT_NE(warnings.find(k.warning), std::string::npos) << warnings;
  }
}

// The program on the virtual analyser (serial path, shipped noise), built
// before its Load event talks to it.
struct FilePorts {
  Settings s = test::WorkingSettings();
  test::VirtualClock clock;
  test::ScriptedDialogs dialogs;
  VirtualSerial serial{s, SimConfig{}, clock};
  SimSwitch simSwitch;
  FilePorts() { simSwitch.Attach(serial.firmware().analyser()); }
};

struct FileRig : FilePorts, test::LoadedRig {
  using FilePorts::clock;
  using FilePorts::dialogs;
  using FilePorts::s;
  using FilePorts::serial;

  FileRig()
      : LoadedRig(
            kx::Ports{nullptr, &serial, &clock, &dialogs, Locale{}, &simSwitch},
            s) {
    test::TickThrough(*app);
    UserToggle(app->form.chkHold);
  }
  App& operator*() { return *app; }
  MenuEntry& Entry(const std::string& name) {
    for (MenuEntry& e : app->form.FindMenu("mnuSimulator")->entries)
      if (e.name == name) return e;
    throw std::runtime_error(name);
  }
  std::string Checked() {
    std::string on;
    for (const MenuEntry& e : app->form.FindMenu("mnuSimulator")->entries)
      if (e.checked) on += e.name + " ";
    return on;
  }
  // The worst difference of the program's level (dB) and phase (degrees)
  // from a coefficient over one sweep.
  std::pair<double, double> Worst(const std::function<Complex(double)>& c) {
    test::TickThrough(*app);
    App& a = *app;
    double db = 0, deg = 0;
    // Every measured point, at the frequency it was measured at.
    const Result shown = ShownResult(a);
    int points = 0;
    for (const ResultPoint& p : shown.points) {
      if (!p.valid) continue;
      ++points;
      const Complex want = c(p.freq);
      db = std::max(db, std::abs(p.level - 20 * std::log10(std::abs(want))));
      deg = std::max(deg, std::abs(p.phaseDeg - std::abs(std::arg(want)) * 180 /
                                                    std::numbers::pi));
    }
    EXPECT_EQ(points, a.settings.Champ);
    return {db, deg};
  }
};

TEST(SimFile, MenuEntriesConnectFilesAndTheCapacitorThroughTheWholeProgram) {
  const Made& m = Files();
  ASSERT_TRUE(m.ok) << m.output;
  FileRig rig;
  App& app = *rig;
  EXPECT_EQ(rig.Checked(), "mnuSimLoadAntenna mnuSimThroughCable ");

  // Load from file: the dialog for .s1p files, then the file's S11.
  rig.dialogs.fileAnswers = {m.Path("antenna_db.s1p")};
  rig.Entry("mnuSimLoadFile").click();
  ASSERT_EQ(rig.dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(rig.dialogs.fileRequests[0].first,
            "Touchstone 1-port (*.s1p)|*.s1p|");
  // What the file covers, since beyond it the load reads as an open.
  ASSERT_EQ(rig.dialogs.messages.size(), 1u);
  EXPECT_EQ(rig.dialogs.messages[0].text,
            "The virtual analyser's reflection load is now read from " +
                m.Path("antenna_db.s1p") +
                ": 1 MHz to 30 MHz, 59 points.\n\nOutside that range it "
                "reads as an open.");
  EXPECT_EQ(rig.dialogs.messages[0].icon, MsgIcon::Information);
  rig.dialogs.messages.clear();
  EXPECT_EQ(rig.simSwitch.Load(), "file");
  EXPECT_EQ(rig.Checked(), "mnuSimLoadFile mnuSimThroughCable ");
  // Outside the file's range the load reads as an open (the last point's
  // word makes a frequency a little above the 30 MHz the file ends at).
  auto antenna = [&](double f) {
    return m.Truth("antenna_db.s1p", f).value_or(Complex(1, 0));
  };
  auto [db, deg] = rig.Worst(antenna);
  std::printf("file load: worst %.3f dB, %.2f deg\n", db, deg);
  EXPECT_LT(db, 0.25);
  EXPECT_LT(deg, 1.0);

  // A file that cannot be read: the reason, and the load stays.
  const std::string bad = m.dir.Write("broken.s1p", "# MHz S RI\n1 x 0\n");
  rig.dialogs.fileAnswers = {bad};
  rig.Entry("mnuSimLoadFile").click();
  EXPECT_EQ(rig.dialogs.fileRequests[1].second, m.Path("antenna_db.s1p"));
  ASSERT_EQ(rig.dialogs.messages.size(), 1u);
  EXPECT_EQ(rig.dialogs.messages[0].text,
            "The virtual analyser's reflection load could not be read from\n" +
                bad + "\n\nline 2: \"x\" is not a number");
  EXPECT_EQ(rig.simSwitch.LoadFile(), m.Path("antenna_db.s1p"));
  EXPECT_EQ(rig.Checked(), "mnuSimLoadFile mnuSimThroughCable ");
  // Cancelled: nothing changes, nothing is said.
  rig.dialogs.fileAnswers = {std::nullopt};
  rig.Entry("mnuSimLoadFile").click();
  EXPECT_EQ(rig.dialogs.messages.size(), 1u);
  EXPECT_EQ(rig.simSwitch.Load(), "file");

  // The series capacitor, 100 pF while nothing sets another value.
  rig.Entry("mnuSimSeriesC").click();
  EXPECT_EQ(rig.Checked(), "mnuSimLoadFile mnuSimThroughCable mnuSimSeriesC ");
  EXPECT_DOUBLE_EQ(rig.serial.firmware().analyser().model().config().seriesC,
                   100e-12);
  auto withC = [&](double pF) {
    return [&m, pF](double f) {
      const std::optional<Complex> t = m.Truth("antenna_db.s1p", f);
      if (!t) return Complex(1, 0);  // an open stays an open
      const Complex g = *t;
      const Complex z = 50.0 * (1.0 + g) / (1.0 - g) +
                        Complex(0, -1 / (kTwoPi * f * pF * 1e-12));
      return (z - 50.0) / (z + 50.0);
    };
  };
  std::tie(db, deg) = rig.Worst(withC(100));
  std::printf("file load + 100 pF: worst %.3f dB, %.2f deg\n", db, deg);
  EXPECT_LT(db, 0.25);
  EXPECT_LT(deg, 1.0);
  // Another value from the sign check's box takes effect at once.
  SetSeriesCapacitorPf(app, 47);
  std::tie(db, deg) = rig.Worst(withC(47));
  EXPECT_LT(db, 0.25);
  EXPECT_LT(deg, 1.0);
  rig.Entry("mnuSimSeriesC").click();
  EXPECT_EQ(rig.Checked(), "mnuSimLoadFile mnuSimThroughCable ");
  std::tie(db, deg) = rig.Worst(antenna);
  EXPECT_LT(db, 0.25);
  // A built-in load again.
  rig.Entry("mnuSimLoadShort").click();
  EXPECT_EQ(rig.simSwitch.Load(), "short");
  EXPECT_EQ(rig.Checked(), "mnuSimLoadShort mnuSimThroughCable ");

  // Through from file: .s2p or .s1p, and the filter's S21 on the
  // transmission path.
  rig.dialogs.fileAnswers = {m.Path("filter.s2p")};
  rig.Entry("mnuSimThroughFile").click();
  EXPECT_EQ(rig.dialogs.fileRequests.back().first,
            "Touchstone (*.s2p *.s1p)|*.s2p;*.s1p|");
  EXPECT_EQ(rig.simSwitch.Through(), "file");
  EXPECT_EQ(rig.Checked(), "mnuSimLoadShort mnuSimThroughFile ");
  ASSERT_EQ(rig.dialogs.messages.size(), 2u);
  EXPECT_EQ(rig.dialogs.messages[1].text,
            "The virtual analyser's through is now read from " +
                m.Path("filter.s2p") +
                ": 5 MHz to 9 MHz, 81 points.\n\nOutside that range nothing "
                "passes.");
  SelectMode(app, "Transmission");
  app.form.txtStart.caption = "5.1";
  app.form.txtStop.caption = "8.9";
  test::TickThrough(app);
  EXPECT_NEAR(app.limits.SweepStart, 5.1e6, 1);
  // Outside the file no signal passes.
  auto filter = [&](double f) {
    return m.Truth("filter.s2p", f).value_or(Complex(0, 0));
  };
  std::tie(db, deg) = rig.Worst(filter);
  std::printf("file through: worst %.3f dB, %.2f deg\n", db, deg);
  EXPECT_LT(db, 0.25);
  EXPECT_LT(deg, 1.0);
  EXPECT_EQ(rig.dialogs.messages.size(), 2u);

  // The analyser of the other port path, made later, takes the same file.
  VirtualSerial other(rig.s, SimConfig{}, rig.clock);
  rig.simSwitch.Attach(other.firmware().analyser());
  const SimConfig& c = other.firmware().analyser().model().config();
  EXPECT_EQ(c.through, ThroughLoad::File);
  ASSERT_TRUE(c.throughFile);
  EXPECT_EQ(c.throughFile->path, m.Path("filter.s2p"));
  EXPECT_EQ(c.load, ReflectionLoad::Short);
  rig.simSwitch.Detach(other.firmware().analyser());
}

}  // namespace
}  // namespace kx::sim
