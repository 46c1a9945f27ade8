// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/file_device.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/regular_file.h"
#include "core/tr.h"
#include "files/touchstone_read.h"
#include "sim/rf_model.h"

namespace kx::sim {

namespace {

// A Touchstone file's network, against 50 ohm if `renormalise`.
std::optional<NetworkData> ReadNetwork(const std::string& path, int ports,
                                       bool renormalise, std::string& reason) {
  std::string text;
  // As large as it is: the file is the user's own description.
  if (ReadRegularFile(path, SIZE_MAX, text, reason) != FileRead::Read)
    return std::nullopt;
  std::optional<NetworkData> data = ReadTouchstone(text, ports, reason);
  if (data && renormalise) data = Renormalised(std::move(*data), kZ0);
  return data;
}

// A value the virtual analyser can use, or false with the reason.
bool Usable(std::complex<double> c, double f, std::string& reason) {
  // An infinity or NaN let through here would spread, by the interpolation in At, over the
  // intervals on both sides of its point.
  if (std::isfinite(c.real()) && std::isfinite(c.imag())) return true;
  reason = Fill(Tr("Files", "at %1 the data has no value against 50 \u03a9"),
                {FrequencyText(f)});
  return false;
}

}  // namespace

// Gives the stored value at a listed frequency and a straight line between neighbours elsewhere,
// on the real and imaginary parts. The search needs f in ascending order and c of the same length.
std::complex<double> FileDevice::At(double hz,
                                    std::complex<double> outside) const {
  if (!Covers(hz)) return outside;
  const auto hi = std::lower_bound(f.begin(), f.end(), hz);
  const size_t k = static_cast<size_t>(hi - f.begin());
  // An exact hit needs no neighbour, and k of 0 has none below it to read.
  if (*hi == hz || k == 0) return c[k];
  // With points at 100 and 200, hz of 150 finds k = 1 and t = 0.5, halfway between c[0] and c[1].
  const double t = (hz - f[k - 1]) / (f[k] - f[k - 1]);
  return c[k - 1] + t * (c[k] - c[k - 1]);
}

std::string FileDevice::SpanText() const {
  return Fill(Tr("Simulator", "%1 to %2"),
              {FrequencyText(Lowest()), FrequencyText(Highest())});
}

std::string FileDevice::RangeText() const {
  return Fill(f.size() == 1 ? Tr("Simulator", "%1, %2 point")
                            : Tr("Simulator", "%1, %2 points"),
              {SpanText(), std::to_string(f.size())});
}

std::shared_ptr<const FileDevice> ReadFileDevice(const std::string& path,
                                                 bool through,
                                                 std::string& reason) {
  const int ports = TouchstonePorts(path);
  if (ports == 0 || (!through && ports != 1)) {
    reason =
        through ? Tr("Simulator", "a through is read from a .s2p or .s1p file")
                : Tr("Simulator", "a reflection load is read from a .s1p file");
    return nullptr;
  }
  // A .s1p taken as S21 holds a transmission, which no reference change of
  // a one-port describes: its numbers stand as they are.
  const std::optional<NetworkData> data =
      ReadNetwork(path, ports, ports == 2 || !through, reason);
  if (!data) return nullptr;
  auto dev = std::make_shared<FileDevice>();
  dev->path = path;
  dev->f = data->f;
  for (size_t k = 0; k < data->f.size(); ++k) {
    // Ports count from 1 here, so S(k, 2, 1) is the transmission from port 1 to port 2; a one-port
    // file has a single value per frequency.
    dev->c.push_back(ports == 2 ? data->S(k, 2, 1) : data->s[k]);
    if (!Usable(dev->c.back(), data->f[k], reason)) return nullptr;
  }
  return dev;
}

std::complex<double> FileBridge::Reading(double hz,
                                         std::complex<double> g) const {
  // Asking s11 alone is enough as long as all three devices share one frequency list, as
  // ReadFileBridge sets them up.
  if (!s11.Covers(hz)) return g;
  // The reflection seen through a two-port that ends in g. With s11 = 0.1, s21s12 = 0.5, s22 = 0.2
  // and g = 1 it is 0.1 + 0.5 / 0.8 = 0.725.
  return s11.At(hz, 0.0) + s21s12.At(hz, 1.0) * g / (1.0 - s22.At(hz, 0.0) * g);
}

std::shared_ptr<const FileBridge> ReadFileBridge(const std::string& path,
                                                 std::string& reason) {
  if (TouchstonePorts(path) != 2) {
    reason = Tr("Simulator", "a bridge is read from a .s2p file");
    return nullptr;
  }
  const std::optional<NetworkData> data = ReadNetwork(path, 2, true, reason);
  if (!data) return nullptr;
  auto bridge = std::make_shared<FileBridge>();
  // Each part gets its own copy of the frequencies, so At can work on it alone.
  for (FileDevice* d : {&bridge->s11, &bridge->s21s12, &bridge->s22}) {
    d->path = path;
    d->f = data->f;
  }
  for (size_t k = 0; k < data->f.size(); ++k) {
    bridge->s11.c.push_back(data->S(k, 1, 1));
    // Reading uses the two transmissions only as a product, so the product is what is stored and
    // interpolated.
    bridge->s21s12.c.push_back(data->S(k, 2, 1) * data->S(k, 1, 2));
    bridge->s22.c.push_back(data->S(k, 2, 2));
    // The product is tested as well as the plain parameters, since two finite factors can still
    // overflow. One unusable point refuses the whole file.
    for (const FileDevice* d : {&bridge->s11, &bridge->s21s12, &bridge->s22})
      if (!Usable(d->c.back(), data->f[k], reason)) return nullptr;
  }
  return bridge;
}

}  // namespace kx::sim
