// SPDX-License-Identifier: GPL-3.0-or-later
// The SCPI server on a real loopback socket with the fake instrument: a
// Python script sweeps through it as a user would, a second client is
// refused, and a client that stalls holds nothing up.
#include "scpi_tcp/scpi_server.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpSocket>
#include <chrono>
#include <functional>
#include <string>

#include "qt_app.h"
#include "scpi/session.h"
#include "scpi_fake.h"
#include "scpi_tcp/listen_address.h"

namespace kx {
namespace {

using test::RunUntil;

struct ServerRig {
  test::FakeInstrument inst;
  ScpiServer server{inst};
  ServerRig() {
    test::EnsureQtApp();
    std::string reason;
    EXPECT_TRUE(
        server.Listen({QHostAddress(QHostAddress::LocalHost), 0}, reason))
        << reason;
  }
};

// A client of plain system calls, which the event loop never reads for: it
// reads only when told, and sends without blocking.
class RawClient {
 public:
  explicit RawClient(quint16 port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  }
  ~RawClient() { ::close(fd_); }
  // Bytes the system took, up to all of them.
  size_t Send(std::string_view bytes) {
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    return n > 0 ? static_cast<size_t>(n) : 0;
  }
  // What arrives while the event loop runs, until it ends with `end` or 5 s
  // have passed.
  std::string ReadUntil(std::string_view end) {
    std::string got;
    RunUntil(
        [&] {
          got += Read();
          return got.ends_with(end);
        },
        5000);
    return got;
  }

  // What has arrived; "EOF" appended once the server closed or dropped
  // the connection.
  std::string Read() {
    std::string got;
    char buf[4096];
    for (;;) {
      const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n > 0) {
        got.append(buf, static_cast<size_t>(n));
      } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        return got + "EOF";
      } else {
        return got;
      }
    }
  }

 private:
  int fd_ = -1;
};

TEST(ScpiServer, APythonScriptSweepsAKnownLoadThroughIt) {
  ServerRig rig;
  rig.inst.pollsPerSweep = 20;  // the sweep takes some polls of the timer
  const test::SeriesRlc& load = rig.inst.load;
  QProcess script;
  script.setProcessChannelMode(QProcess::SeparateChannels);
  script.start(KORVEX_PYTHON, {KORVEX_SCPI_CLIENT, "127.0.0.1",
                               QString::number(rig.server.Port()),
                               QString("%1,%2,%3")
                                   .arg(load.r, 0, 'g', 17)
                                   .arg(load.l, 0, 'g', 17)
                                   .arg(load.c, 0, 'g', 17)});
  ASSERT_TRUE(script.waitForStarted(10000));
  EXPECT_TRUE(
      RunUntil([&] { return script.state() == QProcess::NotRunning; }, 60000));
  const QString out = script.readAllStandardOutput();
  const QString err = script.readAllStandardError();
  EXPECT_EQ(script.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(script.exitCode(), 0) << err.toStdString();
  EXPECT_TRUE(out.contains("every check held")) << out.toStdString();
  EXPECT_GT(rig.inst.polls, 20);
}

TEST(ScpiServer, OneClientAtATimeAndTheNextOnceItGoes) {
  ServerRig rig;
  auto first = std::make_unique<RawClient>(rig.server.Port());
  ASSERT_TRUE(RunUntil([&] { return rig.server.HasClient(); }, 5000));
  RawClient second(rig.server.Port());
  EXPECT_EQ(second.ReadUntil("EOF"), scpi::Session::BusyLine() + "EOF");

  // The first is still served, with its own error queue.
  first->Send("FOO\n*IDN?\n");
  const std::string answer = first->ReadUntil("\n");
  EXPECT_TRUE(answer.starts_with("Korvex,fake analyser,")) << answer;
  first.reset();
  ASSERT_TRUE(RunUntil([&] { return !rig.server.HasClient(); }, 5000));

  RawClient third(rig.server.Port());
  third.Send("SYST:ERR?\n");
  EXPECT_EQ(third.ReadUntil("\n"), "0,\"No error\"\n");
}

// A client that sends query after query of a long sweep and never reads:
// the server stops reading from it, its event loop runs on, another client
// is still told it is busy, and Stop does not wait for the stalled one.
TEST(ScpiServer, AClientThatStallsHoldsNothingUp) {
  ServerRig rig;
  RawClient stalled(rig.server.Port());
  ASSERT_TRUE(RunUntil([&] { return rig.server.HasClient(); }, 5000));
  stalled.Send("SWE:POIN 32766;:INIT\n");
  std::string many;
  for (int i = 0; i < 4096; ++i) many += "CALC:DATA:FDAT?\n";
  size_t sent = 0;
  constexpr size_t kGiveUp = 256u << 20;
  for (int idle = 0; sent < kGiveUp && idle < 50;) {
    const size_t n =
        stalled.Send(std::string_view(many).substr(sent % many.size()));
    sent += n;
    idle = n == 0 ? idle + 1 : 0;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  // The system's buffers and the server's bounded ones, not 256 MiB.
  EXPECT_LT(sent, 64u << 20);

  RawClient other(rig.server.Port());
  EXPECT_EQ(other.ReadUntil("EOF"), scpi::Session::BusyLine() + "EOF");

  QElapsedTimer t;
  t.start();
  rig.server.Stop();
  EXPECT_LT(t.elapsed(), 1000);
  EXPECT_FALSE(rig.server.HasClient());
  EXPECT_TRUE(RunUntil([&] { return stalled.Read().ends_with("EOF"); }, 5000));
}

TEST(ScpiServer, ListenAddresses) {
  struct Case {
    const char* text;
    const char* address;  // null: refused
    quint16 port;
  };
  const Case cases[] = {
      {"127.0.0.1:5025", "127.0.0.1", 5025},
      {"localhost:6000", "127.0.0.1", 6000},
      {"0.0.0.0:5025", "0.0.0.0", 5025},
      {"192.168.1.20", "192.168.1.20", 5025},
      {"[::1]:5026", "::1", 5026},
      {"[::1]", "::1", 5025},
      {"::1", "::1", 5025},
      {"127.0.0.1:0", "127.0.0.1", 0},
      {"127.0.0.1:", nullptr, 0},
      {"127.0.0.1:65536", nullptr, 0},
      {"127.0.0.1:50x", nullptr, 0},
      {"analyser.example:5025", nullptr, 0},  // no name is looked up
      {"[::1:5025", nullptr, 0},
      {"[::1]5025", nullptr, 0},
      {"", nullptr, 0},
  };
  for (const Case& c : cases) {
    std::string reason;
    const auto where = ParseListenAddress(c.text, reason);
    if (!c.address) {
      EXPECT_FALSE(where) << c.text;
      EXPECT_FALSE(reason.empty()) << c.text;
      continue;
    }
    ASSERT_TRUE(where) << c.text << ": " << reason;
    EXPECT_EQ(where->address, QHostAddress(c.address)) << c.text;
    EXPECT_EQ(where->port, c.port) << c.text;
  }
  const ListenAddress byDefault;
  EXPECT_EQ(byDefault.address, QHostAddress(QHostAddress::LocalHost));
  EXPECT_EQ(byDefault.port, 5025);
}

}  // namespace
}  // namespace kx
