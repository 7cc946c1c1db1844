#pragma once
// Receiving a timer's memory image. After CmdBegin, 100 ms and CmdReadImage
// the timer streams its image and falls silent; the receive reads until a
// read brings nothing within the 250 ms read timeout or fails.
//
// The bytes are gathered in memory. Only a transfer that ended normally (the
// timer fell silent after a whole image of its model) replaces the output
// file ("received.orv" in the window), atomically; on every other ending the
// output is left as it was. What a transfer that was cut off brought is kept
// beside the output as "received-partial-<date>-<time>.orv", with a log of
// every frame and read ("....log"), and the final message names both.
//
// ReceiveImage() blocks for the whole transfer and touches no document, so
// it can run on a worker thread; its observer is called on that thread.
// A window drives it like this:
//   1. stop the poll; take an ExchangeGuard from the shared ExchangeLock (no
//      guard: another exchange runs, do nothing);
//   2. run ReceiveImage() in a worker, forwarding the observer's calls to the
//      GUI thread (queued signals) and answering keepGoing() from a flag that
//      is cleared when the window closes;
//   3. when it ends, on the GUI thread: load FileToLoad(result) when there is
//      one (title, "Wrong file!"), set the save name to "default.orv", set
//      ImageFromDevice and call EnableMenu; drop the guard; restart the poll.
// ReceiveAndLoad() does all of it synchronously.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "device/clock.h"
#include "device/status_message.h"
#include "device/usb_link.h"
#include "session/device_model.h"
#include "session/session_file.h"

namespace pitdesk {
class TimerDocument;
}

namespace pitdesk::device {

// What a receive reports while it runs. Every call comes from the thread
// that runs the receive; the defaults do nothing.
class ReceiveObserver {
 public:
  virtual ~ReceiveObserver() = default;
  virtual void status(const StatusMessage& /*message*/) {}
  // The link is open; progress(0) follows.
  virtual void linkOpened() {}
  // Shows the progress bar (0 at the start) or sets its value; may exceed 100
  // when more data than the model's image arrives.
  virtual void progress(int /*percent*/) {}
  virtual void progressHidden() {}
  // Panel 0: the running total, shown followed by kBytesSuffix.
  virtual void byteCount(std::uint32_t /*total*/) {}
  // After each read, with byteCount(): the running total against the image
  // size progress() counts in (the Celvo's for a Celvo, else the Orvane's),
  // so that progress() is total * 100 / expected, rounded down.
  virtual void bytesReceived(std::uint32_t /*total*/, std::uint32_t /*expected*/) {}
  virtual void byteCountCleared() {}
  // Called in the waiting and reading loops; a GUI-thread caller pumps its
  // message queue here. Returning false abandons the receive (Cancelled).
  virtual bool keepGoing() { return true; }
};

enum class ReceiveStatus {
  OpenFailed,    // the link could not be opened: nothing shown, nothing written
  NoAnswer,      // no data within the bounded wait; "The timer did not answer"
  Received,      // a whole image, then silence: written to the output
  LinkLost,      // a read failed (timer pulled out): kept as a partial file
  StoppedEarly,  // silence before the model's image was whole: partial file
  Overlong,      // more than an image of the model arrived: partial file
  FileError,     // the output or the partial file could not be written
  Cancelled,     // keepGoing() returned false; what arrived is a partial file
};

struct ReceiveResult {
  ReceiveStatus status = ReceiveStatus::OpenFailed;
  std::uint32_t total = 0;                       // bytes read
  std::string data;                              // Received: the whole image as it came
  DeviceModel model = DeviceModel::None;         // model the data phase assumed
  std::string error;                             // FileError: the system's reason
  // Where the bytes of a transfer that was cut off, and its log, were kept.
  std::optional<std::filesystem::path> partialFile;
  std::optional<std::filesystem::path> logFile;
  // Every ending but Received and OpenFailed: the message the observer got
  // after the link closed.
  std::optional<StatusMessage> finalMessage;
};

struct ReceiveOptions {
  // The attached timer's identification, read right before the transfer,
  // decides the data phase; this model counts only when the timer names no
  // known model.
  DeviceModel model = DeviceModel::None;
  // Where a whole image goes; empty: nowhere, the caller takes `data`. Partial
  // files of a transfer cut off go beside it (the current folder for none).
  // The desktop program's "received.orv" lives beside its settings (AppPaths).
  std::filesystem::path output;
};

// True when the output file holds the new image, which the caller loads.
bool ShouldLoad(ReceiveStatus status);

// The file the window shows after a receive: the output after a whole
// image, the partial file after a transfer that was cut off (its title then
// names it, so it never passes for the timer's image), otherwise nothing.
std::optional<std::filesystem::path> FileToLoad(const ReceiveResult& result, const std::filesystem::path& output);

// The image size of a model, or 0 when the model is not known.
std::uint32_t ExpectedImageSize(DeviceModel model);

// Progress of a running total: (total * 100) >> 15 for the Orvane, >> 14 for
// the Celvo, in unsigned 32-bit arithmetic.
int ReceiveProgress(std::uint32_t total, DeviceModel model);

ReceiveResult ReceiveImage(UsbLink& link, Clock& clock, const ReceiveOptions& options,
                           ReceiveObserver& observer);

struct ReceiveOutcome {
  ReceiveResult transfer;
  std::optional<LoadResult> load;  // set when the file was loaded
};

// Receives and loads FileToLoad() into `document`.
// The caller holds the exchange guard and stops its poll.
ReceiveOutcome ReceiveAndLoad(UsbLink& link, Clock& clock, TimerDocument& document,
                              const std::filesystem::path& output, ReceiveObserver& observer);

}  // namespace pitdesk::device
