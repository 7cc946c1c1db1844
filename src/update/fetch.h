#pragma once
// One bounded download: no redirects, a byte limit that stops the transfer
// as soon as more arrives, a stall limit (no data for a while) and an overall
// deadline, so that a server trickling a byte now and then cannot hold the
// program for ever.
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

struct FetchLimits {
  qint64 maxBytes = 0;
  int stallMs = 15000;     // at most this long without data
  int deadlineMs = 30000;  // the whole transfer, from the request on
};

// Fetches `url` and returns its body. Throws UpdateError: Failed for a
// redirect, more than `limits.maxBytes`, a stall, a missed deadline, a
// network error or a status other than 200, each with a sentence for the
// user; Cancelled when `cancel` was used. Runs a local event loop until the
// reply ends.
QByteArray Fetch(QNetworkAccessManager& network, const QUrl& url, const FetchLimits& limits,
                 const FetchProgress& progress = {}, FetchCancel* cancel = nullptr);

}  // namespace pitdesk::update
