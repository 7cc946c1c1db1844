#pragma once
// One bounded download: no redirects, a transfer timeout and a byte limit
// that stops the transfer as soon as more arrives.
#include <QByteArray>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace pitdesk::update {

// Bytes received so far and the expected total (-1 when unknown).
using FetchProgress = std::function<void(qint64 received, qint64 total)>;

// Lets the window stop a download while Fetch runs its event loop: cancel()
// aborts the reply under way, and every later Fetch with it stops at once.
class FetchCancel {
 public:
  void cancel();
  bool cancelled() const { return cancelled_; }

 private:
  friend class RunningFetch;
  bool cancelled_ = false;
  QNetworkReply* running_ = nullptr;
};

// Fetches `url` and returns its body. Throws UpdateError: Refused for a
// redirect or more than `maxBytes`, Failed for a timeout, a network error or
// a status other than 200, Cancelled when `cancel` was used. Runs a local
// event loop until the reply ends.
QByteArray Fetch(QNetworkAccessManager& network, const QUrl& url, qint64 maxBytes, int timeoutMs,
                 const FetchProgress& progress = {}, FetchCancel* cancel = nullptr);

}  // namespace pitdesk::update
