// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/pty_server.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "sim/virtual_serial.h"

namespace kx::sim {

namespace {

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

PtyServer::PtyServer(const Settings& settings, const SimConfig& config)
    : firmware_(settings, config) {}

PtyServer::~PtyServer() { Close(); }

bool PtyServer::Open(std::string& error) {
  Close();
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    error = std::string("pseudo-terminal: ") + std::strerror(errno);
    Close();
    return false;
  }
  char name[128];
  if (ptsname_r(master_, name, sizeof name) != 0) {
    error = std::string("pseudo-terminal name: ") + std::strerror(errno);
    Close();
    return false;
  }
  path_ = name;
  slave_ = ::open(name, O_RDWR | O_NOCTTY);
  termios tio{};
  if (slave_ < 0 || tcgetattr(slave_, &tio) != 0) {
    error = path_ + ": " + std::strerror(errno);
    Close();
    return false;
  }
  cfmakeraw(&tio);
  cfsetispeed(&tio, B115200);
  cfsetospeed(&tio, B115200);
  tcsetattr(slave_, TCSANOW, &tio);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  return true;
}

void PtyServer::Close() {
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
  master_ = slave_ = -1;
}

void PtyServer::SetFaults(const SerialFaults& faults) {
  std::lock_guard lock(mutex_);
  firmware_.faults = faults;
}

long PtyServer::Commands() {
  std::lock_guard lock(mutex_);
  return firmware_.Commands();
}

void PtyServer::Serve(const std::atomic<bool>& stop) {
  std::string out;      // reply bytes not yet written
  double outStart = 0;  // when the first of them was due
  size_t outSent = 0;   // written since outStart
  char buf[512];
  while (!stop.load() && master_ >= 0) {
    // Paced replies go out in the bytes due every millisecond, as an adapter
    // hands them over in small packets.
    pollfd p{master_, POLLIN, 0};
    if (!out.empty() && !paced) p.events |= POLLOUT;
    const int rc = poll(&p, 1, out.empty() ? 20 : 1);
    if (rc < 0 && errno != EINTR) break;
    if (rc > 0 && (p.revents & POLLIN)) {
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n > 0) {
        std::string reply;
        bool vanish = false;
        {
          std::lock_guard lock(mutex_);
          reply = firmware_.Feed(std::string_view(buf, static_cast<size_t>(n)));
          vanish = vanishAfter >= 0 && firmware_.Commands() > vanishAfter;
          // Counted with the command, so that whoever sees the command
          // counted sees its reply unsent.
          unsent_ = out.size() + reply.size();
        }
        if (vanish) {
          // Unplugged halfway through the reply.
          const std::string half = out + reply.substr(0, reply.size() / 2);
          if (!half.empty()) {
            [[maybe_unused]] ssize_t w =
                ::write(master_, half.data(), half.size());
          }
          Close();
          return;
        }
        if (out.empty()) {
          outStart = Now();
          outSent = 0;
        }
        out += reply;
      }
    } else if (rc > 0 && (p.revents & (POLLHUP | POLLERR))) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    bool chatter = false;
    {
      std::lock_guard lock(mutex_);
      chatter = firmware_.faults.chatter;
    }
    if (chatter && out.size() < 64) {
      // Keeps sending, unasked: never short of bytes that are due.
      if (out.empty()) {
        outStart = Now();
        outSent = 0;
      }
      out.append(256, kChatterByte);
      unsent_ = out.size();
    }
    if (out.empty()) continue;
    size_t due = out.size();
    if (paced) {
      const double elapsed = (Now() - outStart) / kByteSeconds;
      const size_t total =
          static_cast<size_t>(std::max(0.0, std::floor(elapsed)));
      due = total > outSent ? std::min(total - outSent, out.size()) : 0;
      // Bytes short of a whole reading group at the end of a reply go out
      // with the group before them, so that a reply one byte too long
      // arrives too long at once and not one write later.
      if (due > 0 && out.size() - due < 4) due = out.size();
    }
    if (due == 0) continue;
    const ssize_t w = ::write(master_, out.data(), due);
    // A paced reply goes out on time whether or not anyone reads: what the
    // pty will not take (nobody has read for a while, the port is closed)
    // is lost, as on the wire, and not sent late with the next reply.
    const size_t gone =
        paced ? due : static_cast<size_t>(std::max<ssize_t>(w, 0));
    if (gone > 0) {
      out.erase(0, gone);
      outSent += gone;
      unsent_ = out.size();
    }
  }
}

}  // namespace kx::sim
