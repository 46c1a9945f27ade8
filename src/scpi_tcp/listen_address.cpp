// SPDX-License-Identifier: GPL-3.0-or-later
#include "scpi_tcp/listen_address.h"

#include <charconv>

namespace kx {

// Splits the text into host and port, then turns each into its typed value; a failure at either
// stage sets reason and gives nullopt. The host ends at the closing bracket or at a sole colon,
// and otherwise takes the whole text. An empty port view means none was written, so the default in
// ListenAddress stands.
std::optional<ListenAddress> ParseListenAddress(std::string_view text,
                                                std::string& reason) {
  ListenAddress where;
  std::string_view host = text, port;
  if (!text.empty() && text.front() == '[') {
    const size_t close = text.find(']');
    if (close == std::string_view::npos) {
      reason = "the address has no closing ]";
      return std::nullopt;
    }
    // For "[::1]:5025" close is 4, so the host is the 3 characters "::1" and after is ":5025".
    host = text.substr(1, close - 1);
    std::string_view after = text.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') {
        reason = "a port follows the address after ':'";
        return std::nullopt;
      }
      port = after.substr(1);
      if (port.empty()) {
        reason = "the port is missing after ':'";
        return std::nullopt;
      }
    }
  } else if (const size_t colon = text.rfind(':');
             colon != std::string_view::npos &&
             text.find(':') == colon) {  // more than one: IPv6 without port
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (port.empty()) {
      reason = "the port is missing after ':'";
      return std::nullopt;
    }
  }
  if (host == "localhost") {
    where.address = QHostAddress(QHostAddress::LocalHost);
  } else if (!where.address.setAddress(
                 QString::fromUtf8(host.data(), qsizetype(host.size())))) {
    reason = "\"" + std::string(host) + "\" is no IP address";
    return std::nullopt;
  }
  if (!port.empty()) {
    unsigned value = 0;
    const auto r =
        std::from_chars(port.data(), port.data() + port.size(), value);
    // The end pointer must be reached, or "50x" would pass as 50; the range test comes before the
    // cast, which would wrap 65536 to 0.
    if (r.ec != std::errc() || r.ptr != port.data() + port.size() ||
        value > 65535) {
      reason = "\"" + std::string(port) + "\" is no port (0 to 65535)";
      return std::nullopt;
    }
    where.port = static_cast<quint16>(value);
  }
  return where;
}

}  // namespace kx
