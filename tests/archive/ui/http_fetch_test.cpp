// Each cause of a failed transfer has its own error number.
#include "archive/ui/http_fetch.h"

#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include "archive_ui_fixture.h"

namespace kvt {
namespace {

int FetchError(const std::string& url) {
  HttpFetch fetch;
  bool finished = false;
  FetchResult result;
  fetch.Get(QString::fromStdString(url), 5000, 1 << 20, [&](const FetchResult& r) {
    result = r;
    finished = true;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, 20000)) << url;
  EXPECT_FALSE(result.ok) << url;
  return result.errorNumber;
}

TEST(HttpFetch, EachCauseOfAFailedConnectionHasItsOwnNumber) {
  // A server that answers a secure handshake with plain text.
  QTcpServer plain;
  ASSERT_TRUE(plain.listen(QHostAddress::LocalHost, 0));
  QObject::connect(&plain, &QTcpServer::newConnection, &plain, [&plain] {
    while (QTcpSocket* sock = plain.nextPendingConnection()) {
      sock->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
      sock->flush();
      sock->disconnectFromHost();
    }
  });
  struct Case {
    std::string url;
    int number;
  };
  std::vector<Case> cases = {{"ftp://127.0.0.1/x", kFetchErrorBadAddress},
                             {"http://kvt-nessun-server.invalid/versione.txt", kFetchErrorHostNotFound},
                             {testing_archive::DownServerAddress() + "/versione.txt", kFetchErrorRefused}};
  if (QSslSocket::supportsSsl())
    cases.push_back({"https://127.0.0.1:" + std::to_string(plain.serverPort()) + "/v.txt", kFetchErrorSecure});
  for (const Case& c : cases) EXPECT_EQ(FetchError(c.url), c.number) << c.url;

  const std::set<int> numbers = {kFetchErrorBadAddress, kFetchErrorHostNotFound, kFetchErrorRefused,
                                 kFetchErrorSecure,     kFetchErrorTimeout,      kFetchErrorTooLarge,
                                 kFetchErrorTruncated,  kFetchErrorConnection};
  EXPECT_EQ(numbers.size(), 8u);
}

}  // namespace
}  // namespace kvt
