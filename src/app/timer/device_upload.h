#pragma once
// One upload of blocks to the timer on a worker thread, the way ReceiveRun
// runs a receive: the core's UploadBlocks runs there, its reports reach the
// GUI thread as queued signals, and the run holds the exchange guard until
// its end has been delivered. It sends a copy of the image taken at the
// start, so the window may go on changing its own.
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "device/clock.h"
#include "device/exchange_lock.h"
#include "device/usb_link.h"
#include "session/image.h"
#include "upload/upload_blocks.h"

namespace pitdesk::app {

class UploadRun : public QObject {
  Q_OBJECT
 public:
  UploadRun(device::UsbLink& link, device::Clock& clock, const ImageBuffer& image,
            std::vector<upload::Segment> segments, device::ExchangeGuard guard, QObject* parent = nullptr);
  // Stops an upload that still runs (between two blocks) and waits for it.
  ~UploadRun() override;

  void start();
  void cancel();

 signals:
  void linkOpened();
  void begun();
  void blockWritten(quint32 bytesSoFar, quint32 bytesToWrite);
  // On the GUI thread, after every signal above, with the link closed and
  // the exchange guard released.
  void finished(const pitdesk::upload::UploadResult& result);

 private:
  class Observer;
  void threadFinished();

  device::UsbLink& link_;
  device::Clock& clock_;
  std::unique_ptr<ImageBuffer> image_;
  const std::vector<upload::Segment> segments_;
  std::optional<device::ExchangeGuard> guard_;
  std::atomic<bool> keepGoing_{true};
  upload::UploadResult result_;
  QThread* thread_ = nullptr;
};

}  // namespace pitdesk::app

Q_DECLARE_METATYPE(pitdesk::upload::UploadResult)
