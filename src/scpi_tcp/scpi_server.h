// SPDX-License-Identifier: GPL-3.0-or-later
// The SCPI session on a TCP socket: one client at a time (another gets the
// busy line and is closed), nothing that waits on a client. Input is read
// only as the session has room and output is queued only up to a bound,
// so a client that stalls holds a few buffers and blocks nothing: the event
// loop, the instrument and Stop() go on without it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <string>

#include "scpi/dispatcher.h"
#include "scpi/session.h"
#include "scpi_tcp/listen_address.h"

namespace kx {

class ScpiServer : public QObject {
  Q_OBJECT

 public:
  explicit ScpiServer(scpi::Instrument& instrument, QObject* parent = nullptr);
  ~ScpiServer() override;

  // False with the system's reason when the address cannot be had.
  bool Listen(const ListenAddress& where, std::string& reason);
  quint16 Port() const { return server_.serverPort(); }
  bool HasClient() const { return client_ != nullptr; }

  // Stops listening and drops the client at once, whatever it still has
  // to read.
  void Stop();

  // Bytes queued in the socket beyond which no more are written to it
  // until it drains; the session's own output waits behind them.
  static constexpr qint64 kSocketQueue = 64 * 1024;

 private:
  void Accept();
  void Service();
  void Drop();
  void Detach();  // the client, if any, closed at once and forgotten

  scpi::Dispatcher dispatcher_;
  scpi::Session session_;
  QTcpServer server_;
  QPointer<QTcpSocket> client_;
  QTimer poll_;  // while a sweep runs
  bool servicing_ = false;
};

}  // namespace kx
