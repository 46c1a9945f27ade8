// SPDX-License-Identifier: GPL-3.0-or-later
// A device read from a Touchstone file: one coefficient against the
// analyser's 50 ohm over the file's frequencies, taken between them along
// straight lines in its real and imaginary parts.
#pragma once

#include <complex>
#include <memory>
#include <string>
#include <vector>

namespace kx::sim {

struct FileDevice {
  std::string path;
  std::vector<double> f;  // Hz, rising
  std::vector<std::complex<double>> c;

  double Lowest() const { return f.front(); }
  double Highest() const { return f.back(); }
  // Whether the file's frequencies reach `hz`.
  bool Covers(double hz) const { return hz >= f.front() && hz <= f.back(); }
  // Between the points: linear in real and imaginary parts; `outside` beyond
  // the file's range.
  std::complex<double> At(double hz, std::complex<double> outside) const;
  // "1 MHz to 30 MHz".
  std::string SpanText() const;
  // "1 MHz to 30 MHz, 201 points".
  std::string RangeText() const;
};

// The reflection load of a .s1p file (its S11), or the through of a .s2p
// (its S21) or of a .s1p taken as S21, renormalised to 50 ohm where the
// file's reference differs. Null with the reason when it cannot be read.
std::shared_ptr<const FileDevice> ReadFileDevice(const std::string& path,
                                                 bool through,
                                                 std::string& reason);

// The error box of a bridge from a .s2p, port 1 facing the bridge, port 2
// the load, against 50 ohm: what the bridge reads of a load g.
struct FileBridge {
  FileDevice s11, s21s12, s22;  // the same path and frequencies each
  // S11 + S21 S12 g / (1 - S22 g); outside the file's range an ideal
  // bridge (g itself).
  std::complex<double> Reading(double hz, std::complex<double> g) const;
};

std::shared_ptr<const FileBridge> ReadFileBridge(const std::string& path,
                                                 std::string& reason);

}  // namespace kx::sim
