// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-cli on the window's core: the same sweep of the virtual analyser
// without noise, exported by the window, written by the tool and fetched
// from its SCPI server by a Python script, is the same file, on the serial
// and the parallel path and through a pty.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "app/cal_window.h"
#include "app/calibration.h"
#include "app/form_load.h"
#include "app/s1p_file.h"
#include "app/tick.h"
#include "core/control.h"
#include "fakes.h"
#include "files/cal_file.h"
#include "files/touchstone.h"
#include "measure/bridge_cal.h"
#include "model/app.h"
#include "platform/backends.h"
#include "platform/steady_clock.h"
#include "pty_check.h"
#include "qt_app.h"
#include "temp_files.h"

namespace kx {
namespace {

using test::TempDir;

using test::RunUntil;

using Keys = std::vector<std::pair<std::string, std::string>>;

// The sample settings with the keys given replaced (commented out or not).
std::string SampleWith(const Keys& keys) {
  std::string text = TempDir::Read(KORVEX_SOURCE_DIR "/config/Korvex.ini");
  for (const auto& [key, value] : keys) {
    const std::regex line("(^|\n);?" + key + "=[^\r\n]*");
    EXPECT_TRUE(std::regex_search(text, line)) << key;
    text = std::regex_replace(text, line, "$1" + key + "=" + value);
  }
  return text;
}

// Every run gets a stamp of its own date and runtime folder, so its files
// carry the same bytes and its lock is its own.
QProcessEnvironment RunEnvironment(const TempDir& dir) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("SOURCE_DATE_EPOCH", "1767222341");
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.path().string()));
  return env;
}

// The window's model on the real back ends of the settings, as the program
// builds it, until it has taken a sweep.
struct Window {
  Settings settings;
  SweepLimits limits;
  SteadyClock clock;
  Backends b;
  test::ScriptedDialogs dialogs;
  std::unique_ptr<App> app;

  explicit Window(const std::string& ini) {
    std::string warnings;
    LoadSettings(ini, Locale{}, settings, limits, &warnings);
    EXPECT_EQ(warnings, "");
    b = MakeBackends(settings, ini, clock);
    Ports ports{b.lpt.get(), b.serial.get(), &clock, &dialogs, Locale{}};
    app = std::make_unique<App>(ports);
    app->settings = settings;
    app->limits.SweepStart = limits.SweepStart;
    app->limits.SweepStop = limits.SweepStop;
    app->limits.FullStart = limits.FullStart;
    app->limits.FullStop = limits.FullStop;
    FormLoad(*app);
    if (app->form.chkHold.Checked()) test::ReleaseHold(*app);
  }
  ~Window() {
    Link(*app).Park();
    for (const auto& m : dialogs.messages) ADD_FAILURE() << m.text;
  }
  // The first sweep, which the link hands over whole.
  void Sweep() {
    for (int k = 0; k < 200 && !(app->sweep && app->sweep->Any()); ++k)
      test::TickThrough(*app);
    EXPECT_TRUE(app->sweep && app->sweep->Any()) << "the window took no sweep";
  }
  // Exported through the File menu's writer.
  std::string S1p(const std::string& out) {
    app->form.CommonDialog1.FileName = out;
    std::string reason;
    EXPECT_TRUE(WriteS1pFile(*app, reason)) << reason;
    return TempDir::Read(out);
  }
};

std::string WindowS1p(const std::string& ini, const std::string& out) {
  Window w(ini);
  w.Sweep();
  return w.S1p(out);
}

std::string DataLines(const std::string& s1p) {
  const size_t at = s1p.find("\n#");
  return at == std::string::npos ? std::string() : s1p.substr(at + 1);
}

// The port a started `korvex-cli serve --listen 127.0.0.1:0` says it took.
::testing::AssertionResult ServerPort(QProcess& server, QString& port) {
  if (!server.waitForStarted(5000))
    return ::testing::AssertionFailure() << "the server did not start";
  QString said;
  const QRegularExpression listening("serving SCPI on 127\\.0\\.0\\.1:(\\d+)");
  if (!RunUntil(
          [&] {
            said += QString::fromUtf8(server.readAllStandardError());
            return listening.match(said).hasMatch();
          },
          10000))
    return ::testing::AssertionFailure() << said.toStdString();
  port = listening.match(said).captured(1);
  return ::testing::AssertionSuccess();
}

struct PathCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> keys;
  bool pty = false;
};

class CliSameCore : public ::testing::TestWithParam<PathCase> {};

TEST_P(CliSameCore, OneSweepOneFileThroughWindowToolAndServer) {
  const PathCase& c = GetParam();
  if (c.pty) KX_SKIP_WITHOUT_PTY();
  test::EnsureQtApp();
  TempDir dir;
  const QProcessEnvironment env = RunEnvironment(dir);
  auto keys = c.keys;
  keys.push_back({"Noise", "0"});
  keys.push_back({"Champ", "200"});
  keys.push_back({"FMin", "1000000"});
  keys.push_back({"FMax", "30000000"});

  // The pty's analyser serves one run after another.
  QProcess pty;
  if (c.pty) {
    const std::string simIni = dir.Write("sim.ini", SampleWith(keys));
    pty.start(KORVEX_SIM_PTY, {QString::fromStdString(simIni)});
    ASSERT_TRUE(pty.waitForStarted(5000));
    ASSERT_TRUE(RunUntil([&] { return pty.canReadLine(); }, 10000))
        << pty.readAllStandardError().toStdString();
    const std::string device = pty.readLine().trimmed().toStdString();
    keys.push_back({"RS_Device", device});
  }
  const std::string ini = dir.Write("Korvex.ini", SampleWith(keys));

  ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "1767222341", 1), 0);
  const std::string window =
      WindowS1p(ini, (dir.path() / "window.s1p").string());
  unsetenv("SOURCE_DATE_EPOCH");
  ASSERT_NE(DataLines(window), "");

  QProcess tool;
  tool.setProcessEnvironment(env);
  const std::string toolOut = (dir.path() / "tool.s1p").string();
  tool.start(KORVEX_CLI, {"sweep", "--settings", QString::fromStdString(ini),
                          "-o", QString::fromStdString(toolOut)});
  ASSERT_TRUE(tool.waitForFinished(60000));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  EXPECT_EQ(TempDir::Read(toolOut), window);

  QProcess server;
  server.setProcessEnvironment(env);
  server.start(KORVEX_CLI, {"serve", "--settings", QString::fromStdString(ini),
                            "--listen", "127.0.0.1:0"});
  QString port;
  ASSERT_TRUE(ServerPort(server, port));
  QProcess script;
  const std::string served = (dir.path() / "server.s1p").string();
  script.start(KORVEX_PYTHON,
               {KORVEX_CLI_CLIENT, "127.0.0.1", port,
                QString::fromStdString((dir.path() / "window.s1p").string()),
                QString::fromStdString(served)});
  ASSERT_TRUE(script.waitForFinished(60000));
  EXPECT_EQ(script.exitCode(), 0)
      << script.readAllStandardOutput().toStdString()
      << script.readAllStandardError().toStdString();
  // The script cannot write the window's comment lines: the option line and
  // the points are the same bytes.
  EXPECT_EQ(TempDir::Read(served), DataLines(window));
  server.terminate();
  ASSERT_TRUE(server.waitForFinished(10000));
  EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(server.exitCode(), 0);

  if (c.pty) {
    pty.terminate();
    pty.waitForFinished(5000);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CliSameCore,
    ::testing::Values(
        PathCase{"SerialVirtualAnalyser",
                 {{"Port_type", "2"}, {"RS_Device", "simulator"}}},
        PathCase{"ParallelVirtualAnalyser",
                 {{"Port_type", "1"}, {"LPT_Device", "simulator"}}},
        PathCase{"SerialPty", {{"Port_type", "2"}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A bridge calibration the window takes over the frame of `keys`, each
// standard on the virtual analyser in its place, saved as a .cal.
std::string WindowCal(const TempDir& dir, const Keys& keys) {
  static const Keys kStandards[kCalStandards] = {
      {{"Load", "open"}},
      {{"Load", "short"}},
      {{"Load", "50ohm"}},
      {{"Load", "50ohm"}, {"SeriesC", "100"}}};
  std::array<Result, kCalStandards> taken;
  for (int k = 0; k < kCalStandards; ++k) {
    Keys with = keys;
    with.insert(with.end(), kStandards[k].begin(), kStandards[k].end());
    Window w(dir.Write("standard.ini", SampleWith(with)));
    w.Sweep();
    Calibration raw = ReadCalibration(*w.app);
    raw.loopCal.clear();
    taken[static_cast<size_t>(k)] = Measure(w.app->sweep, raw);
  }
  const std::string path = (dir.path() / "bridge.cal").string();
  std::string reason;
  EXPECT_TRUE(
      WriteCalFile(path, CalTakenOf(taken, CalKit{}, 100, 1767222341), reason))
      << reason;
  return path;
}

// The settings of `keys` with the virtual analyser playing 25 ohm, and 1 uH
// in series above `inductorAboveHz`, from 0.5 to 30.5 MHz.
std::string DeviceIni(const TempDir& dir, const Keys& keys,
                      double inductorAboveHz) {
  OnePortSweep device25;
  for (int k = 0; k <= 600; ++k) {
    const double f = 0.5e6 + k * 0.05e6;
    const std::complex<double> z(25,
                                 f < inductorAboveHz ? 0 : 2 * M_PI * f * 1e-6);
    const std::complex<double> g = (z - 50.0) / (z + 50.0);
    device25.frequencyHz.push_back(f);
    device25.s11Db.push_back(20 * std::log10(std::abs(g)));
    device25.angleDeg.push_back(std::arg(g) * 180 / M_PI);
  }
  Keys device = keys;
  device.push_back({"Load", "file"});
  device.push_back(
      {"LoadFile", dir.Write("device.s1p", TouchstoneText(device25))});
  return dir.Write("Korvex.ini", SampleWith(device));
}

// With a calibration the window saved, the tool's corrected .s1p is the
// one the window exports with that calibration recalled: the same solve,
// the same correction and the same comments.
TEST(CliCalibrated, TheWindowsCorrectionInTheTool) {
  test::EnsureQtApp();
  TempDir dir;
  const Keys keys = {{"Port_type", "2"},  {"RS_Device", "simulator"},
                     {"Noise", "0"},      {"Champ", "200"},
                     {"FMin", "1000000"}, {"FMax", "30000000"}};
  const std::string cal = WindowCal(dir, keys);
  // 25 ohm up to 15 MHz, where every point's sign needs no check; with
  // 1 uH in series above, where one sweep cannot tell it.
  const std::string ini = DeviceIni(dir, keys, 15e6);

  ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "1767222341", 1), 0);
  std::string window;
  {
    Window w(ini);
    w.dialogs.fileAnswers.push_back(cal);
    OnCalRecall(*w.app);
    w.Sweep();
    ASSERT_TRUE(ShownResult(*w.app).corrected);
    window = w.S1p((dir.path() / "window.s1p").string());
  }
  unsetenv("SOURCE_DATE_EPOCH");
  ASSERT_NE(window.find("Corrected by the bridge calibration"),
            std::string::npos)
      << window;
  // The points below 15 MHz and none above.
  const std::string data = DataLines(window);
  const auto rows = std::count(data.begin(), data.end(), '\n') - 1;
  EXPECT_GT(rows, 50) << data;
  EXPECT_LT(rows, 120) << data;

  QProcess tool;
  tool.setProcessEnvironment(RunEnvironment(dir));
  const std::string toolOut = (dir.path() / "tool.s1p").string();
  tool.start(KORVEX_CLI, {"sweep", "--settings", QString::fromStdString(ini),
                          "--cal", QString::fromStdString(cal), "-o",
                          QString::fromStdString(toolOut)});
  ASSERT_TRUE(tool.waitForFinished(60000));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  EXPECT_EQ(TempDir::Read(toolOut), window);
}

// Over a device whose every point needs no sign check (25 ohm), the server
// under --cal gives SDATa?: the corrected Gamma of every point, as the
// window's corrected export has it.
TEST(CliCalibrated, TheServerGivesTheCorrectedGamma) {
  test::EnsureQtApp();
  TempDir dir;
  const Keys keys = {{"Port_type", "2"},  {"RS_Device", "simulator"},
                     {"Noise", "0"},      {"Champ", "100"},
                     {"FMin", "1000000"}, {"FMax", "15000000"}};
  const std::string cal = WindowCal(dir, keys);
  const std::string ini = DeviceIni(dir, keys, 1e12);
  std::vector<std::complex<double>> window;
  {
    Window w(ini);
    w.dialogs.fileAnswers.push_back(cal);
    OnCalRecall(*w.app);
    w.Sweep();
    const Result shown = ShownResult(*w.app);
    ASSERT_TRUE(shown.corrected);
    for (const ResultPoint& p : shown.points) {
      if (!std::isfinite(p.freq)) continue;  // no point of the sweep
      ASSERT_TRUE(p.valid) << p.freq << " Hz is not corrected";
      window.push_back(
          std::polar(std::pow(10.0, p.levelRaw / 20), p.phaseDeg * M_PI / 180));
    }
  }

  QProcess server;
  server.setProcessEnvironment(RunEnvironment(dir));
  server.start(KORVEX_CLI,
               {"serve", "--settings", QString::fromStdString(ini), "--cal",
                QString::fromStdString(cal), "--listen", "127.0.0.1:0"});
  QString port;
  ASSERT_TRUE(ServerPort(server, port));
  QTcpSocket socket;
  socket.connectToHost("127.0.0.1", port.toUShort());
  ASSERT_TRUE(socket.waitForConnected(5000));
  socket.write("INIT\n*OPC?\nCALC:DATA:SDAT?\nSYST:ERR?\n");
  QStringList lines;
  ASSERT_TRUE(RunUntil(
      [&] {
        socket.waitForReadyRead(50);
        while (socket.canReadLine())
          lines << QString::fromUtf8(socket.readLine()).trimmed();
        return lines.size() >= 3;
      },
      30000))
      << lines.join(" | ").toStdString();
  socket.close();
  server.terminate();
  ASSERT_TRUE(server.waitForFinished(10000));

  EXPECT_EQ(lines[0], "1");
  EXPECT_EQ(lines[2], "0,\"No error\"");
  const QStringList values = lines[1].split(',');
  ASSERT_EQ(values.size(), 2 * static_cast<qsizetype>(window.size()));
  double worst = 0;
  for (size_t i = 0; i < window.size(); ++i) {
    const std::complex<double> g(values[2 * i].toDouble(),
                                 values[2 * i + 1].toDouble());
    worst = std::max(worst, std::abs(g - window[i]));
  }
  EXPECT_LT(worst, 1e-5);
  // And the device it describes: 25 ohm, Gamma -1/3, to within what a
  // calibration on the ideal virtual bridge gives (its 50 ohm load reads
  // the detector's floor, about 0.03 in Gamma).
  EXPECT_NEAR(window[window.size() / 2].real(), -1.0 / 3, 0.04);
}

}  // namespace
}  // namespace kx
