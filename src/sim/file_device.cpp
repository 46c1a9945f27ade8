#include "sim/file_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/errno_text.h"
#include "files/file_read.h"
#include "files/touchstone_read.h"
#include "sim/rf_model.h"

namespace kx::sim {

namespace {

// Only a regular file, opened without waiting: a FIFO or a device would
// hold the program up. Read as it stands when opened.
bool ReadText(const std::string& path, std::string& text, std::string& reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reason = ErrnoText(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok)
    reason = "not a regular file";
  else
    ok = ReadUpTo(fd, static_cast<size_t>(st.st_size), text, reason);
  ::close(fd);
  return ok;
}

}  // namespace

std::complex<double> FileDevice::At(double hz,
                                    std::complex<double> outside) const {
  if (!Covers(hz)) return outside;
  const auto hi = std::lower_bound(f.begin(), f.end(), hz);
  const size_t k = static_cast<size_t>(hi - f.begin());
  if (*hi == hz || k == 0) return c[k];
  const double t = (hz - f[k - 1]) / (f[k] - f[k - 1]);
  return c[k - 1] + t * (c[k] - c[k - 1]);
}

std::string FileDevice::RangeText() const {
  return FrequencyText(Lowest()) + " to " + FrequencyText(Highest()) + ", " +
         std::to_string(f.size()) + (f.size() == 1 ? " point" : " points");
}

std::shared_ptr<const FileDevice> ReadFileDevice(const std::string& path,
                                                 bool through,
                                                 std::string& reason) {
  const int ports = TouchstonePorts(path);
  if (ports == 0 || (!through && ports != 1)) {
    reason = through ? "a through is read from a .s2p or .s1p file"
                     : "a reflection load is read from a .s1p file";
    return nullptr;
  }
  std::string text;
  if (!ReadText(path, text, reason)) return nullptr;
  std::optional<NetworkData> data = ReadTouchstone(text, ports, reason);
  if (!data) return nullptr;
  // A .s1p taken as S21 holds a transmission, which no reference change of
  // a one-port describes: its numbers stand as they are.
  if (ports == 2 || !through) data = Renormalised(std::move(*data), kZ0);
  auto dev = std::make_shared<FileDevice>();
  dev->path = path;
  dev->f = data->f;
  for (size_t k = 0; k < data->f.size(); ++k) {
    const std::complex<double> c = ports == 2 ? data->S(k, 2, 1) : data->s[k];
    if (!std::isfinite(c.real()) || !std::isfinite(c.imag())) {
      reason = "at " + FrequencyText(data->f[k]) +
               " the data has no value against 50 ohm";
      return nullptr;
    }
    dev->c.push_back(c);
  }
  return dev;
}

}  // namespace kx::sim
