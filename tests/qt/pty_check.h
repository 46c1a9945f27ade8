// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the system gives pseudo-terminals at all: a chroot without its
// own /dev/pts does not. A test on a pty skips with the reason there.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fakes.h"
#include "sim/pty_server.h"

namespace kx::test {

inline const std::optional<std::string>& NoPseudoTerminal() {
  static const std::optional<std::string> why =
      []() -> std::optional<std::string> {
    const Settings s = WorkingSettings();
    sim::PtyServer probe(s, sim::SimConfig{});
    std::string error;
    if (probe.Open(error)) return std::nullopt;
    return "the system gives no " + error;
  }();
  return why;
}

}  // namespace kx::test

#define KX_SKIP_WITHOUT_PTY()                               \
  if (const auto& kxNoPty = ::kx::test::NoPseudoTerminal()) \
  GTEST_SKIP() << *kxNoPty
