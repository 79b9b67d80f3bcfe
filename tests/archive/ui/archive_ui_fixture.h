// What the archive window tests share: a program folder, a message box that
// answers from a script and records what it was asked, a local HTTP server
// on 127.0.0.1, and the closers of modal windows that open later.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../archive_fixture.h"
#include "core/shell_hooks.h"
#include "../../scripted_message_box.h"
#include "../../support/modal_closers.h"

namespace kvt::testing_archive {


class ScriptedHooks : public testing::ScriptedMessageBox<ShellHooks> {
 public:
  std::vector<MessageRequest>& asked = shown;
  bool WasAsked(const std::string& caption) const {
    for (const auto& r : asked)
      if (r.caption == caption) return true;
    return false;
  }
  // The platform's own boxes (title, text), as the notices of a damaged
  // archive come; answered as their Esc would.
  std::vector<std::pair<std::string, std::string>> platformShown;
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override {
    platformShown.emplace_back(title, text);
    return PlatformEscAnswer(style);
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> c;
    for (const auto& r : asked) c.push_back(r.caption);
    return c;
  }
};

// A program folder whose message box is scripted. The closers a test arms
// for its modal windows (OnNextModal) end with it.
struct UiHome : TempHome {
  ScriptedHooks hooks;
  UiHome() { s.hooks = &hooks; }
  ~UiHome() { testing::EndClosers(); }
};

// Serves files by path; a path may be set to answer with a cut body (the
// length announced but not all of it sent).
class LocalHttpServer : public QObject {
 public:
  struct Reply {
    QByteArray body;
    bool cut = false;
  };
  LocalHttpServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* sock = server_.nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(sock, &QTcpSocket::readyRead, sock, [this, sock, buffer] {
          buffer->append(sock->readAll());
          if (!buffer->contains("\r\n\r\n")) return;
          const QList<QByteArray> first = buffer->left(buffer->indexOf("\r\n")).split(' ');
          const QByteArray path = first.size() > 1 ? first[1] : QByteArray();
          requests.push_back(path.toStdString());
          if (silent.contains(path)) return;  // never answers
          if (!files.contains(path)) {
            sock->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
          } else {
            const Reply& r = files[path];
            const qsizetype sent = r.cut ? r.body.size() / 2 : r.body.size();
            sock->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                        QByteArray::number(r.body.size()) + "\r\n\r\n");
            sock->write(r.body.left(sent));
          }
          sock->flush();
          sock->disconnectFromHost();
        });
        QObject::connect(sock, &QTcpSocket::disconnected, sock, &QObject::deleteLater);
      }
    });
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }
  void Serve(const std::string& path, const std::string& body, bool cut = false) {
    files[QByteArray::fromStdString(path)] = Reply{QByteArray::fromStdString(body), cut};
  }
  void Silence(const std::string& path) { silent.insert(QByteArray::fromStdString(path)); }
  QHash<QByteArray, Reply> files;
  QSet<QByteArray> silent;
  std::vector<std::string> requests;

 private:
  QTcpServer server_;
};

// An address on 127.0.0.1 where nothing listens.
inline std::string DownServerAddress() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return "http://127.0.0.1:" + std::to_string(port);
}

}  // namespace kvt::testing_archive
