// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-cli on the window's core: the same sweep of the virtual analyser
// without noise, exported by the window, written by the tool and fetched
// from its SCPI server by a Python script, is the same file, on the serial
// and the parallel path and through a pty.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "app/form_load.h"
#include "app/s1p_file.h"
#include "app/tick.h"
#include "core/control.h"
#include "fakes.h"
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

// The sample settings with the keys given replaced (or added to their
// section's end when the sample has none).
std::string SampleWith(
    const std::vector<std::pair<std::string, std::string>>& keys) {
  std::string text = TempDir::Read(KORVEX_SOURCE_DIR "/config/Korvex.ini");
  for (const auto& [key, value] : keys) {
    const std::regex line("(^|\n)" + key + "=[^\r\n]*");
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
// builds it, sweeping once and exporting through its File menu's writer.
std::string WindowS1p(const std::string& ini, const std::string& out) {
  Settings settings;
  SweepLimits limits;
  std::string warnings;
  LoadSettings(ini, Locale{}, settings, limits, &warnings);
  EXPECT_EQ(warnings, "");
  SteadyClock clock;
  Backends b = MakeBackends(settings, ini, clock);
  test::ScriptedDialogs dialogs;
  Ports ports{b.lpt.get(), b.serial.get(), &clock, &dialogs, Locale{}};
  auto app = std::make_unique<App>(ports);
  app->settings = settings;
  app->limits.SweepStart = limits.SweepStart;
  app->limits.SweepStop = limits.SweepStop;
  app->limits.FullStart = limits.FullStart;
  app->limits.FullStop = limits.FullStop;
  FormLoad(*app);
  if (app->form.chkHold.Checked()) test::ReleaseHold(*app);
  for (int k = 0; k < 200 && !(app->sweep && app->sweep->Any()); ++k)
    test::TickThrough(*app);
  EXPECT_TRUE(app->sweep && app->sweep->Any()) << "the window took no sweep";
  app->form.CommonDialog1.FileName = out;
  std::string reason;
  EXPECT_TRUE(WriteS1pFile(*app, reason)) << reason;
  Link(*app).Park();
  for (const auto& m : dialogs.messages) ADD_FAILURE() << m.text;
  return TempDir::Read(out);
}

std::string DataLines(const std::string& s1p) {
  const size_t at = s1p.find("\n#");
  return at == std::string::npos ? std::string() : s1p.substr(at + 1);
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
  ASSERT_TRUE(server.waitForStarted(5000));
  QString said;
  const QRegularExpression listening("serving SCPI on 127\\.0\\.0\\.1:(\\d+)");
  ASSERT_TRUE(RunUntil(
      [&] {
        said += QString::fromUtf8(server.readAllStandardError());
        return listening.match(said).hasMatch();
      },
      10000))
      << said.toStdString();
  const QString port = listening.match(said).captured(1);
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

}  // namespace
}  // namespace kx
