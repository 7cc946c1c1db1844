#pragma once
// The block-write exchange every upload uses. Right before it the attached
// timer is asked which model it is: only a timer of the image's model (the
// one its signature names) is written to, and only inside that model's
// memory; otherwise nothing is sent. The timer is paced by fixed
// waits, with no handshake: open the link, 921600 baud, 1500 ms timeouts,
// wait 100 ms, CmdBegin, wait 100 ms; then for each segment (100 ms between
// two segments) CmdWriteBlocks(start, count), wait 200 ms, and each 64-byte
// block of the image followed by a 25 ms wait; close the link.
//
// UploadBlocks() blocks for the whole exchange and touches no document, so
// it can run on a worker thread; its observer is called on that thread. The
// caller holds the exchange guard (one exchange at a time on the link) and
// stops its poll meanwhile.
#include <cstdint>
#include <optional>
#include <span>

#include "device/clock.h"
#include "device/status_message.h"
#include "device/usb_link.h"
#include "session/device_model.h"
#include "session/image.h"
#include "upload/segment.h"

namespace pitdesk::upload {

class UploadObserver {
 public:
  virtual ~UploadObserver() = default;
  // The link is open (a progress bar shows from here).
  virtual void linkOpened() {}
  // CmdBegin was sent (the logo dialog sets its picture's width here).
  virtual void begun() {}
  // After each block: the bytes the link says it wrote so far.
  virtual void blockWritten(std::uint32_t /*bytesSoFar*/) {}
  // Asked before each block; false abandons the upload (Cancelled).
  virtual bool keepGoing() { return true; }
};

enum class UploadStatus {
  OpenFailed,     // the link could not be opened: nothing was sent
  WrongTimer,     // the attached timer is of another model than the image, or names none: nothing was sent
  OutsideMemory,  // a block lies past the attached timer's memory: nothing was sent
  Sent,        // every block was written whole
  LinkLost,    // a write failed or fell short (timer pulled out): the rest was not sent
  Cancelled,   // keepGoing() returned false
};

struct UploadResult {
  UploadStatus status = UploadStatus::OpenFailed;
  std::uint32_t bytesWritten = 0;  // block bytes the link took
  std::uint32_t bytesToWrite = 0;  // block bytes of all segments
  DeviceModel attached = DeviceModel::None;    // what the timer named itself
  DeviceModel imageModel = DeviceModel::None;  // what the image's signature names
};

UploadResult UploadBlocks(device::UsbLink& link, device::Clock& clock, const ImageBuffer& image,
                          std::span<const Segment> segments, UploadObserver& observer);

// What the user is told about an upload that did not send everything:
// nothing for Sent.
std::optional<device::StatusMessage> EndMessage(const UploadResult& result);

// The progress of the drivers upload: bytes written × 100 div all bytes.
int UploadProgress(std::uint32_t bytesWritten, std::uint32_t bytesToWrite);

}  // namespace pitdesk::upload
