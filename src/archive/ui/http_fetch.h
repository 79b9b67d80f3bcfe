// One GET of a file of the download server, as the download windows need it:
// the whole body or an error number, with a time-out, a size limit and no
// scheme but http and https.
#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

class QNetworkAccessManager;

namespace kvt {

struct FetchResult {
  bool ok = false;
  QByteArray body;
  int errorNumber = 0;  // HTTP status, or the transfer's own error number
};

// Error numbers of failures that are not an HTTP status, one per cause, so
// that the number a user reports tells what went wrong.
inline constexpr int kFetchErrorNoServer = 35749;     // no download server set
inline constexpr int kFetchErrorBadAddress = 35750;   // not an http or https address
inline constexpr int kFetchErrorHostNotFound = 35754; // the server's name does not resolve
inline constexpr int kFetchErrorRefused = 35755;      // the server refused the connection
inline constexpr int kFetchErrorSecure = 35756;       // the secure (TLS) connection failed
inline constexpr int kFetchErrorTimeout = 35761;      // no answer in time
inline constexpr int kFetchErrorTooLarge = 35762;     // more than the size limit
inline constexpr int kFetchErrorTruncated = 35763;    // the transfer ended before the file did
inline constexpr int kFetchErrorConnection = 35764;   // any other failure of the connection
inline constexpr int kFetchErrorNoConnection = 35765; // the computer has no network connection

// The error number of a failed transfer that is neither a time-out, a size
// limit nor an HTTP status.
int FetchErrorNumber(QNetworkReply::NetworkError error);

// What a failed fetch means and what the user can do, as two lines of a
// message; `server` is the download server as set.
struct FetchFailureText {
  std::string cause;
  std::string advice;
};
FetchFailureText DescribeFetchFailure(int errorNumber, std::string_view server);
// True when the server could not be reached at all: every other file of
// the same server would fail alike.
bool IsConnectionFailure(int errorNumber);

class HttpFetch : public QObject {
  Q_OBJECT
 public:
  explicit HttpFetch(QObject* parent = nullptr);
  ~HttpFetch() override;

  // Starts the transfer; `done` runs once, on this thread, when it ends.
  void Get(const QString& url, int timeoutMs, qint64 maxBytes, std::function<void(const FetchResult&)> done);
  // The same for the file at `path` of the download server `server` (the
  // setting of zemo\internet.txt); a server not set fails at once.
  void GetFromServer(std::string_view server, std::string_view path, int timeoutMs, qint64 maxBytes,
                     std::function<void(const FetchResult&)> done);
  bool Busy() const { return reply_ != nullptr; }

 private:
  void Finish(const FetchResult& r);
  QNetworkAccessManager* net_;
  QPointer<QNetworkReply> reply_;
  std::function<void(const FetchResult&)> done_;
  qint64 maxBytes_ = 0;
  bool tooLarge_ = false;
};

}  // namespace kvt
