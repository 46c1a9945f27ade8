// SPDX-License-Identifier: GPL-3.0-or-later
// Where the SCPI server listens: ADDR:PORT, the loopback by default.
#pragma once

#include <QHostAddress>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

inline constexpr quint16 kScpiPort = 5025;

struct ListenAddress {
  QHostAddress address{QHostAddress::LocalHost};
  quint16 port = kScpiPort;
};

// "127.0.0.1:5025", "[::1]:5025", "localhost:5025", or an address alone
// (port 5025); port 0 lets the system choose one. Only a numeric address
// or localhost: no name is looked up. Nullopt with the reason otherwise.
std::optional<ListenAddress> ParseListenAddress(std::string_view text,
                                                std::string& reason);

}  // namespace kx
