// SPDX-License-Identifier: GPL-3.0-or-later
#include "scpi_tcp/scpi_server.h"

#include <algorithm>

namespace kx {

namespace {

// How often a running sweep is asked how it goes.
constexpr int kPollMs = 2;
// A refused client that does not go by itself is closed after this.
constexpr int kBusyLingerMs = 2000;

}  // namespace

ScpiServer::ScpiServer(scpi::Instrument& instrument, QObject* parent)
    : QObject(parent), dispatcher_(instrument), session_(dispatcher_) {
  connect(&server_, &QTcpServer::newConnection, this, &ScpiServer::Accept);
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, &ScpiServer::Service);
}

ScpiServer::~ScpiServer() { Stop(); }

bool ScpiServer::Listen(const ListenAddress& where, std::string& reason) {
  if (server_.listen(where.address, where.port)) return true;
  reason = server_.errorString().toStdString();
  return false;
}

void ScpiServer::Stop() {
  server_.close();
  Detach();
}

void ScpiServer::Detach() {
  if (client_) {
    QTcpSocket* c = client_;
    client_ = nullptr;
    c->disconnect(this);
    c->abort();
    c->deleteLater();
  }
  session_.Reset();
}

void ScpiServer::Accept() {
  while (QTcpSocket* s = server_.nextPendingConnection()) {
    if (client_) {
      s->write(scpi::Session::BusyLine().c_str());
      s->disconnectFromHost();
      connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      QTimer::singleShot(kBusyLingerMs, s, [s] {
        s->abort();
        s->deleteLater();
      });
      continue;
    }
    client_ = s;
    // Qt's own buffer of unread input is bounded too: once it is full the
    // system's window closes and the client waits.
    s->setReadBufferSize(scpi::Session::kMaxLine);
    connect(s, &QTcpSocket::readyRead, this, &ScpiServer::Service);
    connect(s, &QTcpSocket::bytesWritten, this, &ScpiServer::Service);
    connect(s, &QTcpSocket::disconnected, this, &ScpiServer::Drop);
    connect(s, &QTcpSocket::errorOccurred, this, &ScpiServer::Drop);
    Service();
  }
}

void ScpiServer::Drop() {
  if (!client_) return;
  if (servicing_) {  // a write failed under Service, which still holds it
    QMetaObject::invokeMethod(this, &ScpiServer::Drop, Qt::QueuedConnection);
    return;
  }
  Detach();
  Service();  // a sweep the client began still runs to its end
}

void ScpiServer::Service() {
  // Writes and reads below may emit signals that land here again.
  if (servicing_) return;
  servicing_ = true;
  for (bool moved = true; moved;) {
    moved = false;
    session_.Pump();
    if (client_) {
      char buf[16384];
      while (session_.Room() > 0 && client_->bytesAvailable() > 0) {
        const qint64 want =
            std::min<qint64>(sizeof buf, static_cast<qint64>(session_.Room()));
        const qint64 got = client_->read(buf, want);
        if (got <= 0) break;
        session_.Receive(std::string_view(buf, static_cast<size_t>(got)));
        moved = true;
      }
      while (!session_.Output().empty() &&
             client_->bytesToWrite() < kSocketQueue) {
        const std::string_view out = session_.Output();
        const qint64 n =
            std::min<qint64>(kSocketQueue, static_cast<qint64>(out.size()));
        const qint64 put = client_->write(out.data(), n);
        if (put <= 0) break;
        session_.Sent(static_cast<size_t>(put));
        moved = true;
      }
    } else if (!session_.Output().empty()) {
      session_.Sent(session_.Output().size());  // nobody to read it
    }
  }
  if (session_.Waiting()) {
    if (!poll_.isActive()) poll_.start();
  } else {
    poll_.stop();
  }
  servicing_ = false;
}

}  // namespace kx
