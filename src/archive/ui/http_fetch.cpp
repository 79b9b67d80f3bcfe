#include "archive/ui/http_fetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace kvt {

HttpFetch::HttpFetch(QObject* parent) : QObject(parent), net_(new QNetworkAccessManager(this)) {}

HttpFetch::~HttpFetch() {
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
  }
}

int FetchErrorNumber(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::HostNotFoundError:
      return kFetchErrorHostNotFound;
    case QNetworkReply::ConnectionRefusedError:
      return kFetchErrorRefused;
    case QNetworkReply::SslHandshakeFailedError:
      return kFetchErrorSecure;
    case QNetworkReply::RemoteHostClosedError:
      return kFetchErrorTruncated;
    default:
      return kFetchErrorConnection;
  }
}

void HttpFetch::Finish(const FetchResult& r) {
  auto done = std::move(done_);
  done_ = nullptr;
  if (done) done(r);
}

void HttpFetch::Get(const QString& url, int timeoutMs, qint64 maxBytes,
                    std::function<void(const FetchResult&)> done) {
  done_ = std::move(done);
  maxBytes_ = maxBytes;
  tooLarge_ = false;
  const QUrl u(url, QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  if (url.isEmpty() || !u.isValid() || (scheme != "http" && scheme != "https") || u.host().isEmpty()) {
    FetchResult r;
    r.errorNumber = kFetchErrorBadAddress;
    // Reported after the caller's own work, as a transfer would be.
    QTimer::singleShot(0, this, [this, r] { Finish(r); });
    return;
  }
  QNetworkRequest req(u);
  req.setTransferTimeout(timeoutMs);
  // Redirects only to an address at least as safe.
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  req.setMaximumRedirectsAllowed(5);
  QNetworkReply* reply = net_->get(req);
  reply_ = reply;
  connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
    const QVariant len = reply->header(QNetworkRequest::ContentLengthHeader);
    if (len.isValid() && len.toLongLong() > maxBytes_) {
      tooLarge_ = true;
      reply->abort();
    }
  });
  connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
    if (received > maxBytes_) {
      tooLarge_ = true;
      reply->abort();
    }
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    FetchResult r;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError err = reply->error();
    if (tooLarge_) {
      r.errorNumber = kFetchErrorTooLarge;
    } else if (err == QNetworkReply::OperationCanceledError || err == QNetworkReply::TimeoutError) {
      r.errorNumber = kFetchErrorTimeout;
    } else if (status >= 400) {
      r.errorNumber = status;
    } else if (err != QNetworkReply::NoError) {
      r.errorNumber = FetchErrorNumber(err);
    } else {
      r.body = reply->readAll();
      const QVariant len = reply->header(QNetworkRequest::ContentLengthHeader);
      if (len.isValid() && r.body.size() != len.toLongLong()) {
        r.body.clear();
        r.errorNumber = kFetchErrorTruncated;
      } else if (r.body.size() > maxBytes_) {
        r.body.clear();
        r.errorNumber = kFetchErrorTooLarge;
      } else {
        r.ok = true;
      }
    }
    reply_ = nullptr;
    reply->deleteLater();
    Finish(r);
  });
}

}  // namespace kvt
