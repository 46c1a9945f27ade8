// SPDX-License-Identifier: GPL-3.0-or-later
// Touchstone 1.x network data from its text: the frequencies, the S
// parameters and the reference resistance they are given against. Pure: the
// caller reads the file.
#pragma once

#include <complex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

struct NetworkData {
  int ports = 1;
  double r = 50;          // reference resistance of every port, ohm
  std::vector<double> f;  // Hz, strictly rising
  // ports x ports per point, row by row: s[k * ports * ports + i * ports + j]
  // is S(i+1)(j+1) at f[k].
  std::vector<std::complex<double>> s;

  std::complex<double> S(size_t point, int i, int j) const {
    return s[point * ports * ports + (i - 1) * ports + (j - 1)];
  }
};

// The port count a Touchstone file's name gives: 1 for .s1p, 2 for .s2p
// (any letter case), 0 for anything else.
int TouchstonePorts(std::string_view fileName);

// The data of a 1- or 2-port file's text. Any option line
// "# [HZ|KHZ|MHZ|GHZ] [S] [DB|MA|RI] [R n]" (defaults GHZ S MA R 50; only the
// first counts), "!" comments, a 2-port point in the order S11 S21 S12 S22
// and running over several lines; a 2-port file's noise data, which starts
// where the frequency no longer rises, ends the S parameters. Nullopt with
// the reason when the text is no such file.
std::optional<NetworkData> ReadTouchstone(std::string_view text, int ports,
                                          std::string& reason);

// A frequency in the unit that shows it best, with the digits that tell
// neighbouring points apart ("14.2 MHz").
std::string FrequencyText(double hz);

// The same network against another reference resistance on every port
// (computed in place: move a large one in).
NetworkData Renormalised(NetworkData data, double r);

}  // namespace kx
