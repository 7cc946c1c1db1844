#include "update/fetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

#include "update/update_result.h"

namespace pitdesk::update {

void FetchCancel::cancel() {
  cancelled_ = true;
  if (running_) running_->abort();
}

// Tells a FetchCancel which reply to abort for as long as the fetch runs.
class RunningFetch {
 public:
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

QByteArray Fetch(QNetworkAccessManager& network, const QUrl& url, qint64 maxBytes, int timeoutMs,
                 const FetchProgress& progress, FetchCancel* cancel) {
  const QString name = url.toDisplayString();
  if (cancel && cancel->cancelled()) Cancel(UpdateTexts::tr("The update was cancelled before %1 was fetched").arg(name));
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setTransferTimeout(timeoutMs);
  std::unique_ptr<QNetworkReply> reply(network.get(request));
  const RunningFetch running(cancel, reply.get());

  QByteArray body;
  bool tooLarge = false;
  const auto stopIfTooLarge = [&](qint64 size) {
    if (size > maxBytes && !tooLarge) {
      tooLarge = true;
      reply->abort();
    }
  };
  QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, [&] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid()) stopIfTooLarge(length.toLongLong());
  });
  QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] {
    if (tooLarge) return;
    body += reply->readAll();
    stopIfTooLarge(body.size());
  });
  QObject::connect(reply.get(), &QNetworkReply::downloadProgress, [&](qint64 received, qint64 total) {
    if (progress && !tooLarge) progress(received, total);
  });
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  if (!tooLarge && reply->isOpen()) body += reply->readAll();
  stopIfTooLarge(body.size());

  if (cancel && cancel->cancelled()) Cancel(UpdateTexts::tr("The download of %1 was cancelled").arg(name));
  if (tooLarge) Refuse(UpdateTexts::tr("%1 is larger than %2 bytes; the download was stopped").arg(name).arg(maxBytes));
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status >= 300 && status < 400) {
    const QString target = reply->header(QNetworkRequest::LocationHeader).toUrl().toDisplayString();
    Refuse(UpdateTexts::tr("The server redirected %1 (HTTP %2) to %3; redirects are not followed")
               .arg(name)
               .arg(status)
               .arg(target.isEmpty() ? UpdateTexts::tr("another address") : target));
  }
  if (reply->error() == QNetworkReply::OperationCanceledError)
    Fail(UpdateTexts::tr("%1: no answer within %2 s").arg(name).arg(timeoutMs / 1000.0));
  if (status != 0 && status != 200) Fail(UpdateTexts::tr("%1: the server answered HTTP %2").arg(name).arg(status));
  if (reply->error() != QNetworkReply::NoError) Fail(QStringLiteral("%1: %2").arg(name, reply->errorString()));
  if (status != 200) Fail(UpdateTexts::tr("%1: no HTTP answer").arg(name));
  return body;
}

}  // namespace pitdesk::update
