#pragma once
// One bounded download: no redirects, a transfer timeout and a byte limit
// that stops the transfer as soon as more arrives.
#include <QByteArray>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;

namespace pitdesk::update {

// Bytes received so far and the expected total (-1 when unknown).
using FetchProgress = std::function<void(qint64 received, qint64 total)>;

// Fetches `url` and returns its body. Throws UpdateError: Refused for a
// redirect or more than `maxBytes`, Failed for a timeout, a network error or
// a status other than 200. Runs a local event loop until the reply ends.
QByteArray Fetch(QNetworkAccessManager& network, const QUrl& url, qint64 maxBytes, int timeoutMs,
                 const FetchProgress& progress = {});

}  // namespace pitdesk::update
