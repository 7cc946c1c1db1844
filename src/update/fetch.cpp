/*
 * Fetches one URL into memory with a local event loop and turns every way the transfer can end
 * into either the body or a thrown UpdateError with a sentence for the user. Fetch wires the
 * reply's signals to lambdas that collect data, enforce the byte limit and forward progress, while
 * a single-shot timer enforces the overall deadline. Each of these can abort the reply through one
 * shared stop reason, and after the loop the reason, the cancel flag, the HTTP status and the
 * network error are examined in a fixed order. RunningFetch registers the reply with a FetchCancel
 * so that cancel() can abort it from inside the loop.
 */
#include "update/fetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

#include "update/update_result.h"

namespace pitdesk::update {

// Setting the flag first means Fetch reports Cancelled even though the aborted reply also ends
// with an error; with no fetch running only the flag changes.
void FetchCancel::cancel() {
  cancelled_ = true;
  if (running_) running_->abort();
}

// Tells a FetchCancel which reply to abort for as long as the fetch runs.
class RunningFetch {
 public:
  // RAII registration: Fetch declares it after the reply's unique_ptr, so it is destroyed first
  // and running_ is cleared before the reply is deleted, on return and on throw alike.
  RunningFetch(FetchCancel* cancel, QNetworkReply* reply) : cancel_(cancel) {
    if (cancel_) cancel_->running_ = reply;
  }
  ~RunningFetch() {
    if (cancel_) cancel_->running_ = nullptr;
  }
  RunningFetch(const RunningFetch&) = delete;
  RunningFetch& operator=(const RunningFetch&) = delete;

 private:
  FetchCancel* cancel_;
};

namespace {

// Three significant digits: 15000 ms gives "15" and 1500 ms gives "1.5".
QString Seconds(int ms) { return QString::number(ms / 1000.0, 'g', 3); }

// What went wrong on the way to `host`, as a racer would put it; Qt's own
// text stays in brackets for support.
QString NetworkErrorText(const QNetworkReply& reply, const QString& host) {
  QString sentence;
  switch (reply.error()) {
    case QNetworkReply::HostNotFoundError:
      sentence = UpdateTexts::tr("The update server %1 was not found. Check that this computer is on the internet.");
      break;
    case QNetworkReply::ConnectionRefusedError:
      sentence = UpdateTexts::tr("The update server %1 is not taking connections. Try again later.");
      break;
    case QNetworkReply::RemoteHostClosedError:
      sentence = UpdateTexts::tr("The update server %1 closed the connection too early. Try again later.");
      break;
    case QNetworkReply::TimeoutError:
      sentence = UpdateTexts::tr("The update server %1 did not answer in time. Try again later.");
      break;
    case QNetworkReply::SslHandshakeFailedError:
      sentence = UpdateTexts::tr("No secure connection to the update server %1 could be made.");
      break;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
      sentence = UpdateTexts::tr("The update server %1 cannot be reached: this computer seems to be offline.");
      break;
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
      sentence = UpdateTexts::tr("The proxy server did not pass the connection to the update server %1 on.");
      break;
    default:
      sentence = UpdateTexts::tr("The connection to the update server %1 failed.");
      break;
  }
  // The host fills %1 of the chosen sentence; Qt's errorString follows in brackets, as in "...
  // failed. (Connection refused)".
  return sentence.arg(host) + QStringLiteral(" (%1)").arg(reply.errorString());
}

}  // namespace

QByteArray Fetch(QNetworkAccessManager& network, const QUrl& url, const FetchLimits& limits,
                 const FetchProgress& progress, FetchCancel* cancel) {
  // A URL whose path ends in '/' has no file name, so the whole address names it in messages.
  const QString name = url.fileName().isEmpty() ? url.toDisplayString() : url.fileName();
  const QString host = url.host();
  // Checked before the request is made, so a cancelled FetchCancel sends nothing over the network.
  if (cancel && cancel->cancelled()) Cancel(UpdateTexts::tr("The update was cancelled before %1 was fetched").arg(name));
  QNetworkRequest request(url);
  // With manual redirects a 3xx answer comes back as the reply itself, and the status check below
  // refuses it rather than following it.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setTransferTimeout(limits.stallMs);
  // The unique_ptr deletes the reply whichever way Fetch leaves, including by any of the throws
  // below.
  std::unique_ptr<QNetworkReply> reply(network.get(request));
  const RunningFetch running(cancel, reply.get());

  QByteArray body;
  enum class Stop { No, TooLarge, Deadline } stopped = Stop::No;
  // Only the first reason is kept, so a deadline firing after an oversize stop does not change the
  // message; abort() ends the reply and with it the loop.
  const auto stop = [&](Stop why) {
    if (stopped != Stop::No) return;
    stopped = why;
    reply->abort();
  };
  // Equal to the limit passes: with maxBytes 1000, 1000 bytes are accepted and 1001 stop the
  // transfer.
  const auto stopIfTooLarge = [&](qint64 size) {
    if (size > limits.maxBytes) stop(Stop::TooLarge);
  };
  // Content-Length is checked as soon as the headers arrive, so an announced oversize body is
  // stopped before any of it is read.
  QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, [&] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid()) stopIfTooLarge(length.toLongLong());
  });
  // After a stop, data still delivered is dropped so the body never grows further.
  QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] {
    if (stopped != Stop::No) return;
    body += reply->readAll();
    stopIfTooLarge(body.size());
  });
  QObject::connect(reply.get(), &QNetworkReply::downloadProgress, [&](qint64 received, qint64 total) {
    if (progress && stopped == Stop::No) progress(received, total);
  });
  // The deadline covers the whole transfer; the stall limit set on the request is separate and
  // only counts time without data.
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [&] { stop(Stop::Deadline); });
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A reply already finished will not emit finished again, so entering the loop would wait for
  // ever; the timer is only started when the loop runs.
  if (!reply->isFinished()) {
    deadline.start(limits.deadlineMs);
    loop.exec();
  }
  // Data still buffered when finished arrived has had no readyRead, so it is read here; a stopped
  // reply's leftovers are not wanted.
  if (stopped == Stop::No && reply->isOpen()) body += reply->readAll();
  stopIfTooLarge(body.size());

  // Cancel, oversize and deadline all abort the reply, which Qt reports as OperationCanceledError;
  // they must be checked before the stall test below, which reads that same error.
  if (cancel && cancel->cancelled()) Cancel(UpdateTexts::tr("The download of %1 was cancelled").arg(name));
  if (stopped == Stop::TooLarge)
    Fail(UpdateTexts::tr("The update server sent more than the %1 bytes expected for %2; the download was stopped")
             .arg(limits.maxBytes)
             .arg(name));
  if (stopped == Stop::Deadline)
    Fail(UpdateTexts::tr("%1 did not arrive from the update server %2 within %3 s; the download was stopped. "
                         "The connection may be too slow: try again later.")
             .arg(name, host, Seconds(limits.deadlineMs)));
  // No HTTP answer at all, as after a network error, gives an invalid attribute and so 0.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status >= 300 && status < 400) {
    const QString target = reply->header(QNetworkRequest::LocationHeader).toUrl().toDisplayString();
    Fail(UpdateTexts::tr("The update server sends %1 on to %2 (HTTP %3); Pitdesk fetches updates only from the "
                         "address set as the update server, so the download was not followed")
             .arg(name, target.isEmpty() ? UpdateTexts::tr("another address") : target, QString::number(status)));
  }
  // Qt ends a stalled transfer as if it were aborted.
  if (reply->error() == QNetworkReply::OperationCanceledError)
    Fail(UpdateTexts::tr("The update server %1 sent nothing for %2 s while %3 was being fetched. Try again later.")
             .arg(host, Seconds(limits.stallMs), name));
  if (status == 404) Fail(UpdateTexts::tr("The update server %1 has no %2 (HTTP 404)").arg(host, name));
  // Status 0 is left to the network error check next, which has the more precise sentence.
  if (status != 0 && status != 200)
    Fail(UpdateTexts::tr("The update server %1 answered HTTP %2 when asked for %3").arg(host, QString::number(status), name));
  if (reply->error() != QNetworkReply::NoError) Fail(NetworkErrorText(*reply, host));
  // Reached only with no error and status 0: something answered, but not with an HTTP status.
  if (status != 200) Fail(UpdateTexts::tr("The update server %1 did not answer as a web server does").arg(host));
  return body;
}

}  // namespace pitdesk::update
