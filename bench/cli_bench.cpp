// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-cli as a script meets it, each run a process of its own:
// - a 500-point sweep through the real serial back end to the virtual
//   analyser on a pseudo-terminal (korvex-sim-pty, sending at 115200
//   bit/s), the bytes relayed here so that each is seen when it passes:
//   the run's whole time against its start-up (to the first command on the
//   wire) plus the exchange's own time (every byte at 115200 bit/s, and the
//   pauses the analyser asks for between the lines of a command and after
//   each command of the restart);
// - the start-up alone, to the first command on the wire;
// - *IDN? on an idle server, one query at a time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "link/serial_link.h"
#include "temp_files.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

constexpr double kByteS = 10.0 / 115200;

// The sample settings without noise, for `points` points.
std::string Settings(const kx::test::TempDir& dir, int points) {
  std::string text =
      kx::test::TempDir::Read(KORVEX_SOURCE_DIR "/config/Korvex.ini");
  text = std::regex_replace(text, std::regex("\nNoise=[^\n]*"), "\nNoise=0");
  text = std::regex_replace(text, std::regex("\nChamp=[^\n]*"),
                            "\nChamp=" + std::to_string(points));
  return dir.Write("Korvex.ini", text);
}

pid_t Spawn(const std::vector<std::string>& args, int stdoutFd = -1) {
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&fa, stdoutFd, 1);
  const int devnull = ::open("/dev/null", O_WRONLY);
  posix_spawn_file_actions_adddup2(&fa, devnull, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0)
    pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  ::close(devnull);
  return pid;
}

int OpenPty(std::string& name) {
  const int m = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (m < 0 || ::grantpt(m) != 0 || ::unlockpt(m) != 0) return -1;
  name = ::ptsname(m);
  return m;
}

// The virtual analyser on a pty of its own, opened raw.
struct Analyser {
  pid_t pid = -1;
  int fd = -1;
  explicit Analyser(const std::string& ini) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid = Spawn({KORVEX_SIM_PTY, ini}, out[1]);
    ::close(out[1]);
    std::string path;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') path += c;
    ::close(out[0]);
    fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t{};
    if (fd >= 0 && ::tcgetattr(fd, &t) == 0) {
      ::cfmakeraw(&t);
      ::tcsetattr(fd, TCSANOW, &t);
    }
  }
  ~Analyser() {
    if (fd >= 0) ::close(fd);
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

struct Run {
  double total = 0, first = -1, last = -1;  // seconds from the spawn
  size_t sent = 0, received = 0;
  int status = -1;
};

// Runs the tool on a pty of ours, relaying its bytes to `to` (or to
// nowhere): when its first byte came, when the analyser's last one went.
Run Relay(const std::vector<std::string>& tool, int to, double stopAfterS) {
  Run r;
  std::string name;
  const int m = OpenPty(name);
  if (m < 0) return r;
  std::vector<std::string> args = tool;
  args.push_back("--port");
  args.push_back(name);
  const Clock::time_point t0 = Clock::now();
  const pid_t pid = Spawn(args);
  char buf[4096];
  for (;;) {
    pollfd p[2] = {{m, POLLIN, 0}, {to, POLLIN, 0}};
    ::poll(p, to >= 0 ? 2 : 1, 1);
    if (p[0].revents & POLLIN) {
      const ssize_t n = ::read(m, buf, sizeof buf);
      if (n > 0) {
        if (r.first < 0) r.first = Since(t0);
        r.sent += static_cast<size_t>(n);
        if (to >= 0) (void)!::write(to, buf, static_cast<size_t>(n));
      }
    }
    if (to >= 0 && (p[1].revents & POLLIN)) {
      const ssize_t n = ::read(to, buf, sizeof buf);
      if (n > 0) {
        r.last = Since(t0);
        r.received += static_cast<size_t>(n);
        (void)!::write(m, buf, static_cast<size_t>(n));
      }
    }
    if (stopAfterS >= 0 && r.first >= 0 && Since(t0) > r.first + stopAfterS) {
      ::kill(pid, SIGTERM);
      stopAfterS = -1;
    }
    int st = 0;
    if (::waitpid(pid, &st, WNOHANG) == pid) {
      r.total = Since(t0);
      r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
      break;
    }
  }
  ::close(m);
  return r;
}

void BM_KorvexCliSweep500Serial(benchmark::State& state) {
  kx::test::TempDir dir;
  const std::string ini = Settings(dir, 500);
  const std::string out = (dir.path() / "a.s1p").string();
  std::vector<double> ratio;
  Run last;
  for (auto _ : state) {
    Analyser sim(ini);
    last =
        Relay({KORVEX_CLI, "sweep", "--settings", ini, "-o", out}, sim.fd, -1);
    if (last.status != 0) {
      state.SkipWithError("the sweep failed");
      return;
    }
    // Every byte on the wire, the 1 ms between a command's lines (three
    // gaps, four commands: the restart's three and the sweep's, and the
    // park's idle command) and the restart's pauses after its commands.
    const double wire =
        static_cast<double>(last.sent + last.received) * kByteS +
        5 * 3 * 0.001 + kx::kResumeCommands * kx::kResumePauseMs / 1000.0;
    ratio.push_back(last.total / (last.first + wire));
    state.SetIterationTime(last.total);
  }
  double mean = 0;
  for (double x : ratio) mean += x;
  state.counters["startup_s"] = last.first;
  state.counters["bytes"] = static_cast<double>(last.sent + last.received);
  state.counters["total_over_wire_plus_startup"] = mean / ratio.size();
}
BENCHMARK(BM_KorvexCliSweep500Serial)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_KorvexCliStartUpToFirstCommand(benchmark::State& state) {
  kx::test::TempDir dir;
  const std::string ini = Settings(dir, 500);
  const std::string out = (dir.path() / "a.s1p").string();
  for (auto _ : state) {
    // No analyser: the first byte is all that is waited for.
    const Run r =
        Relay({KORVEX_CLI, "sweep", "--settings", ini, "-o", out}, -1, 0);
    if (r.first < 0) {
      state.SkipWithError("nothing came on the wire");
      return;
    }
    state.SetIterationTime(r.first);
  }
}
BENCHMARK(BM_KorvexCliStartUpToFirstCommand)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void BM_KorvexCliServerIdn(benchmark::State& state) {
  kx::test::TempDir dir;
  const std::string ini = Settings(dir, 500);
  int err[2];
  if (::pipe(err) != 0) return;
  // The server says its port on stderr.
  std::vector<std::string> args = {KORVEX_CLI, "serve",      "--settings",
                                   ini,        "--port",     "simulator",
                                   "--listen", "127.0.0.1:0"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, err[1], 2);
  pid_t pid = -1;
  posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  ::close(err[1]);
  std::string line;
  char c;
  while (::read(err[0], &c, 1) == 1 && c != '\n') line += c;
  std::smatch m;
  if (!std::regex_search(line, m, std::regex(":(\\d+)$"))) {
    state.SkipWithError(("no port said: " + line).c_str());
    return;
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(std::stoi(m[1])));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    state.SkipWithError("no connection");
    return;
  }
  double worst = 0;
  for (auto _ : state) {
    const Clock::time_point t = Clock::now();
    (void)!::write(fd, "*IDN?\n", 6);
    char buf[256];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
      if (buf[n - 1] == '\n') break;
    const double took = Since(t);
    worst = std::max(worst, took);
    state.SetIterationTime(took);
  }
  state.counters["worst_ms"] = worst * 1000;
  ::close(fd);
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
  ::close(err[0]);
}
BENCHMARK(BM_KorvexCliServerIdn)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
