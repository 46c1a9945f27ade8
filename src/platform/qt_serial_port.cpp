// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_serial_port.h"

#include <poll.h>
#include <unistd.h>

#include <QByteArrayView>
#include <QSerialPort>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "core/errno_text.h"
#include "core/tr.h"

namespace kx {

namespace {

// Bound on the wait for one Output to leave: its bytes at the line rate
// plus a margin for a slow adapter.
int WriteBudgetMs(size_t bytes) {
  return 100 + static_cast<int>(bytes * 10 * 1000 / 115200);
}

// Whether the device behind a port has gone: closed, its other end closed,
// or removed.
bool DeviceGone(QSerialPort& port) {
  pollfd p{static_cast<int>(port.handle()), POLLIN, 0};
  if (p.fd < 0) return true;
  return ::poll(&p, 1, 0) < 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

bool Lasting(QSerialPort& port, QSerialPort::SerialPortError e) {
  return QtSerialPort::ErrorLasts(port, static_cast<int>(e));
}

}  // namespace

bool QtSerialPort::ErrorLasts(QSerialPort& port, int error) {
  const auto e = static_cast<QSerialPort::SerialPortError>(error);
  if (e == QSerialPort::ResourceError) return true;
  return (e == QSerialPort::ReadError || e == QSerialPort::WriteError) &&
         DeviceGone(port);
}

std::string SerialDeviceForNumber(int number) {
  if (number < 1) return {};
  return "/dev/ttyUSB" + std::to_string(number - 1);
}

QtSerialPort::QtSerialPort(std::string device)
    : port_(std::make_unique<QSerialPort>()),
      device_(std::move(device)),
      fixed_(!device_.empty()) {
  // Between exchanges the program's event loop watches the port; an error
  // that will not go away must close it there too, or a pseudo-terminal
  // whose other end closed keeps the loop busy with ReadError.
  QSerialPort* port = port_.get();
  QObject::connect(
      port, &QSerialPort::errorOccurred, port,
      [port](QSerialPort::SerialPortError e) {
        if (!port->isOpen()) return;
        if (Lasting(*port, e))
          port->close();
        else if (e == QSerialPort::ReadError || e == QSerialPort::WriteError)
          port->clearError();
      });
  // While no exchange runs (on Hold with the port open) the event loop
  // reads the device into QSerialPort's own buffer, which has no bound: take
  // it into ours at once, where what overflows is dropped. While one runs,
  // the bytes that complete its reply are told at once, so that the reply
  // is taken when it is in, not at the next look.
  QObject::connect(port, &QSerialPort::readyRead, port, [this] {
    Absorb();
    if (expected_ > 0 && !told_ && received_ >= expected_ && ready_) {
      told_ = true;
      ready_();
    }
  });
}

// The port goes first: nothing it emits on its way out may reach a buffer
// that is already gone.
QtSerialPort::~QtSerialPort() { port_.reset(); }

void QtSerialPort::SetCommPort(int number) {
  if (!fixed_) device_ = SerialDeviceForNumber(number);
}

bool QtSerialPort::Open(std::string& reason) {
  if (IsOpen()) return true;
  if (device_.empty()) {
    reason = Tr("Port", "no serial port is configured");
    return false;
  }
  // The system reads a name only up to a NUL byte: the rest would open
  // another device, under a lock file the toolkit can then never take or
  // remove again.
  if (device_.find('\0') != std::string::npos) {
    reason = Tr("Port", "its name holds a NUL byte, which no device name can");
    return false;
  }
  // The toolkit takes a device by a UTF-8 name: a name that is none (a
  // link of the user's) is opened by the file it leads to, and a name the
  // system refuses is reported with the system's reason, not as a lock.
  std::string name = device_;
  if (!QByteArrayView(name).isValidUtf8()) {
    char* real = ::realpath(device_.c_str(), nullptr);
    if (!real) {
      reason = ErrnoText(errno);
      return false;
    }
    name = real;
    std::free(real);
    if (!QByteArrayView(name).isValidUtf8()) {
      reason = Tr("Port",
                  "its name is not valid UTF-8, which the serial port needs");
      return false;
    }
  }
  if (::access(name.c_str(), F_OK) != 0 && errno != ENOENT) {
    reason = ErrnoText(errno);
    return false;
  }
  port_->clearError();
  port_->setPortName(QString::fromStdString(name));
  port_->setBaudRate(QSerialPort::Baud115200);
  port_->setDataBits(QSerialPort::Data8);
  port_->setParity(QSerialPort::NoParity);
  port_->setStopBits(QSerialPort::OneStop);
  port_->setFlowControl(QSerialPort::NoFlowControl);
  if (!port_->open(QIODevice::ReadWrite)) {
    reason = port_->errorString().toStdString();
    // Another holder's lock file shows as a permission error even when we
    // may use the device itself: say what it is, or the user is sent to
    // the wrong remedy.
    if (port_->error() == QSerialPort::PermissionError &&
        ::access(device_.c_str(), R_OK | W_OK) == 0)
      reason = Tr("Port", "Device or resource busy: another program holds it");
    port_->clearError();
    return false;
  }
  // Nothing has been asked on this opening: what the system or the adapter
  // took in while the port was closed is the tail of a reply that was given
  // up (Hold, Exit, a port switch), and would be counted into the next one.
  port_->clear(QSerialPort::Input);
  buffer_.clear();
  return true;
}

void QtSerialPort::Close() {
  buffer_.clear();
  // An exchange abandoned with the port (Hold, Exit) expects nothing more.
  expected_ = 0;
  if (port_->isOpen()) {
    port_->clear();
    port_->close();
  }
}

bool QtSerialPort::IsOpen() const { return port_->isOpen(); }

// A vanished device reports ResourceError; a pseudo-terminal whose other end
// closed reports ReadError on every wait, for ever and at full speed. Either
// way the port is of no more use: close it, and the exchange times out.
bool QtSerialPort::Fatal() {
  const QSerialPort::SerialPortError e = port_->error();
  if (e == QSerialPort::NoError) return false;
  // A timed-out wait and the like are no fault of the port, nor is a read
  // that found nothing on a device still there.
  const bool lasting = Lasting(*port_, e);
  if (lasting) Close();
  port_->clearError();
  return lasting;
}

void QtSerialPort::Output(const std::string& bytes) {
  if (!IsOpen() || bytes.empty()) return;
  port_->write(bytes.data(), static_cast<qint64>(bytes.size()));
  const int budget = WriteBudgetMs(bytes.size());
  for (int waited = 0; port_->bytesToWrite() > 0 && waited < budget;
       waited += 10) {
    port_->waitForBytesWritten(10);
    if (Fatal()) return;
  }
}

void QtSerialPort::Pump(int waitMs) {
  if (!IsOpen()) {
    // Closed, possibly by the error handler while the event loop ran.
    buffer_.clear();
    return;
  }
  if (port_->bytesAvailable() == 0) port_->waitForReadyRead(waitMs);
  // Take in everything that is already there; the bound keeps a device that
  // never stops talking from holding the caller.
  for (int k = 0; k < 64 && IsOpen(); ++k)
    if (!port_->waitForReadyRead(0)) break;
  if (Fatal() || !IsOpen()) {
    Close();
    return;
  }
  Absorb();
}

void QtSerialPort::Absorb() {
  if (!port_->isOpen()) return;
  const QByteArray got = port_->readAll();
  const size_t bound = kSerialInputBuffer + expected_;
  const size_t room = bound - std::min(bound, buffer_.size());
  const size_t kept = std::min(room, static_cast<size_t>(got.size()));
  buffer_.append(got.constData(), kept);
  received_ += kept;
}

bool QtSerialPort::WaitForMore(double seconds) {
  if (!IsOpen()) return false;
  const size_t before = buffer_.size();
  Absorb();
  if (buffer_.size() > before) return true;
  // Waits on the device itself, to the microsecond: QSerialPort waits in
  // whole milliseconds.
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::duration<double>(std::max(0.0, seconds));
  const int fd = static_cast<int>(port_->handle());
  for (;;) {
    const auto left = end - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) break;
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    timespec t{static_cast<time_t>(ns / 1000000000),
               static_cast<long>(ns % 1000000000)};
    pollfd p{fd, POLLIN, 0};
    if (::ppoll(&p, 1, &t, nullptr) > 0) break;
  }
  Pump(0);
  return buffer_.size() > before;
}

int QtSerialPort::InBufferCount() {
  // A short wait lets bytes in; bytes the event loop has taken in already
  // are counted at once.
  Pump(buffer_.empty() ? 1 : 0);
  return static_cast<int>(buffer_.size());
}

void QtSerialPort::ClearInput() {
  Pump(0);
  buffer_.clear();
  if (IsOpen()) port_->clear(QSerialPort::Input);
}

std::string QtSerialPort::Input() {
  Pump(0);
  std::string out;
  out.swap(buffer_);
  return out;
}

}  // namespace kx
