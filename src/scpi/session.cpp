// SPDX-License-Identifier: GPL-3.0-or-later
#include "scpi/session.h"

namespace kx::scpi {

namespace {

// A line of kMaxLine and its CR LF fit, so a line too long shows before
// Room() falls to 0.
constexpr size_t kInputLimit = Session::kMaxLine + 2;

}  // namespace

size_t Session::Room() const {
  const size_t held = in_.size() - head_;
  return held < kInputLimit ? kInputLimit - held : 0;
}

size_t Session::Receive(std::string_view bytes) {
  size_t taken = 0;
  while (taken < bytes.size()) {
    std::string_view rest = bytes.substr(taken);
    if (skipping_) {
      const size_t lf = rest.find('\n');
      if (lf == std::string_view::npos) return bytes.size();
      skipping_ = false;
      taken += lf + 1;
      continue;
    }
    const size_t n = std::min(rest.size(), Room());
    if (n == 0) break;
    in_.erase(0, head_);  // the lines run are dropped only here, at once
    head_ = 0;
    in_.append(rest.substr(0, n));
    taken += n;
    Pump();  // may start skipping, which takes the rest of the line
  }
  return taken;
}

void Session::Pump() {
  static constexpr std::string_view kTooLong = "line longer than 65536 bytes";
  while (out_.size() < kOutputLimit) {
    const Dispatcher::Step step = d_.Next(out_);
    if (step == Dispatcher::Step::Waiting) return;
    if (step == Dispatcher::Step::Ran) continue;
    const std::string_view held = std::string_view(in_).substr(head_);
    const size_t lf = held.find('\n');
    if (lf == std::string_view::npos) {
      // Without its LF a line is known too long once even a CR LF after
      // it would not make it fit.
      if (held.size() > kMaxLine + 1 ||
          (held.size() == kMaxLine + 1 && held.back() != '\r')) {
        in_.clear();
        head_ = 0;
        skipping_ = true;
        d_.errors().Push(Error::InputBufferOverrun, kTooLong);
      }
      return;
    }
    size_t end = lf;
    if (end > 0 && held[end - 1] == '\r') --end;
    if (end > kMaxLine) {
      d_.errors().Push(Error::InputBufferOverrun, kTooLong);
    } else {
      d_.Begin(held.substr(0, end));
    }
    head_ += lf + 1;
  }
}

void Session::Reset() {
  in_.clear();
  head_ = 0;
  out_.clear();
  skipping_ = false;
  d_.Abandon();
}

std::string Session::BusyLine() {
  return ErrorEntry(Error::DeviceSpecific,
                    "busy: another client is connected") +
         "\n";
}

}  // namespace kx::scpi
