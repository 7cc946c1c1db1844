#include "device/receive.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "device/command_frame.h"
#include "device/identification.h"
#include "session/document.h"

namespace pitdesk::device {

using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t kReceiveTimeoutMs = 250;
constexpr auto kPauseAfterBegin = 100ms;
constexpr std::size_t kReadSize = 4096;
// The data phase starts once more than one read's worth is waiting.
constexpr std::uint32_t kStartThreshold = kReadSize;
// The bounded wait for the first data, and how often the queue is looked at.
constexpr auto kAnswerWait = 10s;
constexpr auto kQueuePollInterval = 5ms;
// A queue that stops growing this long holds a whole (short) image.
constexpr auto kQueueSilence = std::chrono::milliseconds(kReceiveTimeoutMs);
// A device that never falls silent is cut off here; no session file is this
// long, so the load rejects what arrived.
constexpr std::uint32_t kMaxReceive = 4 * 65536;

std::string SystemReason(const std::filesystem::path& path, int error) {
  return path.string() + ": " + std::strerror(error);
}

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

enum class WaitEnd { DataReady, NoAnswer, Cancelled };

// Waits until more than kStartThreshold bytes are waiting. Ends early with
// the data there when the queue stopped growing (an image shorter than one
// read) or the link failed after data came, and gives up after kAnswerWait.
WaitEnd WaitForData(UsbLink& link, DeviceHandle handle, Clock& clock, ReceiveObserver& observer) {
  const Clock::TimePoint start = clock.now();
  std::uint32_t lastWaiting = 0;
  Clock::TimePoint lastGrowth = start;
  for (;;) {
    if (!observer.keepGoing()) return WaitEnd::Cancelled;
    std::uint32_t waiting = 0, queueStatus = 0;
    const bool ok = link.SI_CheckRXQueue(handle, waiting, queueStatus) == SI_SUCCESS;
    const Clock::TimePoint now = clock.now();
    if (waiting > kStartThreshold) return WaitEnd::DataReady;
    if (waiting != lastWaiting) {
      lastWaiting = waiting;
      lastGrowth = now;
    }
    if (waiting > 0 && (!ok || now - lastGrowth >= kQueueSilence)) return WaitEnd::DataReady;
    if (!ok) return WaitEnd::NoAnswer;  // the link failed before any data
    if (now - start >= kAnswerWait) return waiting > 0 ? WaitEnd::DataReady : WaitEnd::NoAnswer;
    clock.sleepFor(kQueuePollInterval);
  }
}

}  // namespace

bool ShouldLoad(ReceiveStatus status) {
  return status == ReceiveStatus::Received || status == ReceiveStatus::LinkLost;
}

int ReceiveProgress(std::uint32_t total, DeviceModel model) {
  const unsigned shift = model == DeviceModel::Celvo ? 14 : 15;
  return static_cast<int>(static_cast<std::uint32_t>(total * 100u) >> shift);
}

namespace {

// Steps from the open to the close of the link; the final message is shown
// by the caller once the link is closed.
ReceiveResult RunReceive(UsbLink& link, Clock& clock, const ReceiveOptions& options,
                         ReceiveObserver& observer) {
  ReceiveResult result;
  result.model = options.model != DeviceModel::None ? options.model
                                                    : ModelOfIdentification(ReadIdentification(link));

  DeviceHandle handle = kNoHandle;
  if (link.SI_Open(0, handle) != SI_SUCCESS) return result;  // OpenFailed, silently

  // Every later path ends here: link closed, progress hidden, panel 0 empty.
  struct EndOfLink {
    UsbLink& link;
    DeviceHandle handle;
    ReceiveObserver& observer;
    ~EndOfLink() {
      link.SI_Close(handle);
      observer.progressHidden();
      observer.byteCountCleared();
    }
  } end{link, handle, observer};

  observer.progress(0);
  observer.status(MakeMessage(DeviceMessage::WaitingForData));
  link.SI_SetBaudRate(handle, kTimerBaudRate);
  link.SI_SetTimeouts(kReceiveTimeoutMs, kReceiveTimeoutMs);
  link.SI_FlushBuffers(handle, 0xFF, 0xFF);

  SendCommand(link, handle, CmdBegin, 0, 0);
  clock.sleepFor(kPauseAfterBegin);
  SendCommand(link, handle, CmdReadImage, 0, 0);

  auto fileFailed = [&](int error) {
    result.status = ReceiveStatus::FileError;
    result.error = SystemReason(options.output, error);
    result.finalMessage = MakeMessage(DeviceMessage::ReceivedFileFailed, result.error);
    return result;
  };

  // Created anew (emptied) at every receive, so an earlier receive's bytes
  // are never mistaken for this one's.
  File file(std::fopen(options.output.c_str(), "wb"));
  if (!file) return fileFailed(errno);

  switch (WaitForData(link, handle, clock, observer)) {
    case WaitEnd::Cancelled:
      result.status = ReceiveStatus::Cancelled;
      return result;
    case WaitEnd::NoAnswer:
      result.status = ReceiveStatus::NoAnswer;
      result.finalMessage = MakeMessage(DeviceMessage::TimerDidNotAnswer);
      return result;
    case WaitEnd::DataReady:
      break;
  }

  observer.status(ReceivingMessage(result.model));
  result.status = ReceiveStatus::Received;
  std::array<std::uint8_t, kReadSize> buffer;
  for (;;) {
    if (!observer.keepGoing()) {
      result.status = ReceiveStatus::Cancelled;
      return result;
    }
    std::uint32_t count = 0;
    if (link.SI_Read(handle, buffer, count) != SI_SUCCESS) {
      result.status = ReceiveStatus::LinkLost;  // nothing of this pass is written
      break;
    }
    count = std::min<std::uint32_t>(count, buffer.size());
    result.total += count;
    if (count > 0 && std::fwrite(buffer.data(), 1, count, file.get()) != count) return fileFailed(errno);
    observer.progress(ReceiveProgress(result.total, result.model));
    observer.byteCount(result.total);
    if (count == 0 || result.total >= kMaxReceive) break;
  }
  if (std::fclose(file.release()) != 0) return fileFailed(errno);
  observer.status(MakeMessage(DeviceMessage::TransferComplete));
  return result;
}

}  // namespace

ReceiveResult ReceiveImage(UsbLink& link, Clock& clock, const ReceiveOptions& options,
                           ReceiveObserver& observer) {
  ReceiveResult result = RunReceive(link, clock, options, observer);
  if (result.finalMessage) observer.status(*result.finalMessage);
  return result;
}

ReceiveOutcome ReceiveAndLoad(UsbLink& link, Clock& clock, TimerDocument& document,
                              const std::filesystem::path& output, ReceiveObserver& observer) {
  ReceiveOutcome outcome;
  outcome.transfer = ReceiveImage(link, clock, {document.deviceModel(), output}, observer);
  if (ShouldLoad(outcome.transfer.status)) outcome.load = document.load(output);
  return outcome;
}

}  // namespace pitdesk::device
