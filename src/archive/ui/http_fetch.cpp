/*
 * Downloads one file over HTTP, reports how it ended in a single FetchResult, and words failures
 * as two Italian lines for the user. GetFromServer turns a server and path into an address for
 * Get, which checks it, sends the request and connects its handlers to the reply. The two size
 * handlers only set tooLarge_ and abort; the finished handler alone decides the outcome and passes
 * it to Finish, which calls the caller back. Callback, limit, flag and reply are single members,
 * so one object serves one transfer at a time.
 */
#include "archive/ui/http_fetch.h"

#include <QNetworkAccessManager>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "archive/internet_settings.h"
#include "core/text_file.h"

namespace kvt {

HttpFetch::HttpFetch(QObject* parent) : QObject(parent), net_(new QNetworkAccessManager(this)) {}

HttpFetch::~HttpFetch() {
  if (reply_) {
    // Must come before abort(), which emits finished: the handler would otherwise run Finish on an
    // object being destroyed. The callback waiting in done_ is therefore dropped without being
    // called.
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
    // Size aborts, time-outs and HTTP statuses are taken out by the finished handler before it
    // calls this, so only causes with no number of their own end here.
    default:
      return kFetchErrorConnection;
  }
}

namespace {

// A network interface other than the loopback that is up with an address:
// without one, no server outside this computer can be reached.
bool HasNetworkConnection() {
  for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
    const auto flags = i.flags();
    if (flags.testFlag(QNetworkInterface::IsLoopBack) || !flags.testFlag(QNetworkInterface::IsUp) ||
        !flags.testFlag(QNetworkInterface::IsRunning))
      continue;
    if (!i.addressEntries().isEmpty()) return true;
  }
  return false;
}

bool IsLoopbackHost(const QString& host) {
  const QHostAddress a(host);
  return host.compare("localhost", Qt::CaseInsensitive) == 0 || (!a.isNull() && a.isLoopback());
}

}  // namespace

FetchFailureText DescribeFetchFailure(int errorNumber, std::string_view server) {
  const std::string name = TrimBlanks(server);
  const std::string settings = "la riga Scarica= di zemo\\internet.txt";
  switch (errorNumber) {
    case kFetchErrorNoServer:
      return {"Nessun server di download impostato in zemo\\internet.txt.",
              "Scrivere l'indirizzo del server nella riga Scarica= e riprovare."};
    case kFetchErrorBadAddress:
      return {"L'indirizzo del server in zemo\\internet.txt non e valido.",
              "Correggere " + settings + " (indirizzi http o https)."};
    case kFetchErrorNoConnection:
      return {"Nessuna connessione a Internet.", "Collegare il computer alla rete e riprovare."};
    case kFetchErrorHostNotFound:
      return {"Server non trovato: " + name + ".",
              "Controllare la connessione a Internet e " + settings + "."};
    case kFetchErrorRefused:
      return {"Il server " + name + " ha rifiutato la connessione.", "Il server non e in servizio: riprovare piu tardi."};
    case kFetchErrorTimeout:
      return {"Il server " + name + " non ha risposto in tempo.",
              "Controllare la connessione a Internet e riprovare piu tardi."};
    case kFetchErrorSecure:
      return {"Connessione sicura (https) con il server non riuscita.",
              "Controllare la data e l'ora del computer e riprovare."};
    case kFetchErrorTooLarge:
      return {"Il file del server e troppo grande per un archivio.", "Riprovare piu tardi."};
    case kFetchErrorTruncated:
      return {"Il trasferimento si e interrotto prima della fine del file.", "Riprovare."};
    case kFetchErrorConnection:
      return {"Il collegamento con il server non e riuscito.",
              "Controllare la connessione a Internet e riprovare."};
    case 61:
      return {"Il disco non ha accettato il file scaricato (disco pieno?).", "Liberare spazio sul disco e riprovare."};
    default:
      break;
  }
  // Whatever no case above names is taken for an HTTP status, so 503 is worded as a server error.
  // A new kFetchError constant needs its own case, or the user would be told it is an HTTP status.
  if (errorNumber == 404) return {"Il server non ha il file richiesto (HTTP 404).", "Riprovare piu tardi."};
  return {"Il server ha risposto con un errore (HTTP" + Str(errorNumber) + ").", "Riprovare piu tardi."};
}

// Too large, truncated and HTTP statuses answer false: there the server did reply, and the trouble
// may lie with that one file.
bool IsConnectionFailure(int errorNumber) {
  switch (errorNumber) {
    case kFetchErrorNoServer:
    case kFetchErrorBadAddress:
    case kFetchErrorNoConnection:
    case kFetchErrorHostNotFound:
    case kFetchErrorRefused:
    case kFetchErrorTimeout:
    case kFetchErrorSecure:
    case kFetchErrorConnection:
      return true;
    default:
      return false;
  }
}

void HttpFetch::GetFromServer(std::string_view server, std::string_view path, int timeoutMs, qint64 maxBytes,
                              std::function<void(const FetchResult&)> done) {
  if (!DownloadServerSet(server)) {
    done_ = std::move(done);
    FetchResult r;
    r.errorNumber = kFetchErrorNoServer;
    // The zero timer posts the result to the event loop, so the callback does not run inside the
    // caller's own call. With `this` as context, the timer does nothing once the object is gone.
    QTimer::singleShot(0, this, [this, r] { Finish(r); });
    return;
  }
  Get(QString::fromStdString(DownloadUrl(server, path)), timeoutMs, maxBytes, std::move(done));
}

void HttpFetch::Finish(const FetchResult& r) {
  // The callback is moved out before it runs, because it may start another Get, which stores a new
  // one in done_. Clearing the member afterwards would wipe that new callback.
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
  // In Qt this limits the time without any data moving, not the whole transfer: a slow file that
  // keeps arriving is not cut off.
  req.setTransferTimeout(timeoutMs);
  // Redirects only to an address at least as safe.
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  req.setMaximumRedirectsAllowed(5);
  QNetworkReply* reply = net_->get(req);
  reply_ = reply;
  // When the server announces a length above the limit, the transfer stops at the headers, before
  // the body is downloaded.
  connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
    const QVariant len = reply->header(QNetworkRequest::ContentLengthHeader);
    if (len.isValid() && len.toLongLong() > maxBytes_) {
      tooLarge_ = true;
      reply->abort();
    }
  });
  // Counts what really arrives, for replies that announce no length. The flag is set before
  // abort() because abort() emits finished, whose handler reads it.
  connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
    if (received > maxBytes_) {
      tooLarge_ = true;
      reply->abort();
    }
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    FetchResult r;
    // No answer at all leaves the attribute unset and the status 0, so such failures pass the test
    // for 400 and are sorted by network error.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError err = reply->error();
    // Tested before the cancelled case: an abort for size also ends as OperationCanceledError and
    // would be reported as a time-out.
    if (tooLarge_) {
      r.errorNumber = kFetchErrorTooLarge;
    } else if (err == QNetworkReply::OperationCanceledError || err == QNetworkReply::TimeoutError) {
      r.errorNumber = kFetchErrorTimeout;
    } else if (status >= 400) {
      r.errorNumber = status;
    } else if (err != QNetworkReply::NoError) {
      r.errorNumber = FetchErrorNumber(err);
      // A server out of reach on a computer with no network at all: the
      // connection is what is missing.
      if (r.errorNumber != kFetchErrorRefused && !IsLoopbackHost(reply->url().host()) && !HasNetworkConnection())
        r.errorNumber = kFetchErrorNoConnection;
    } else {
      r.body = reply->readAll();
      const QVariant len = reply->header(QNetworkRequest::ContentLengthHeader);
      // An announced 1000 bytes with 600 received counts as truncated. The partial body is
      // cleared, so a failed result carries no data.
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
    // Released before Finish, so that Busy() is already false in the callback and a Get started
    // there keeps its own reply_.
    reply_ = nullptr;
    reply->deleteLater();
    Finish(r);
  });
}

}  // namespace kvt
