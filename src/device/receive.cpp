#include "device/receive.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "device/command_frame.h"
#include "device/identification.h"
#include "device/protocol_log.h"
#include "session/atomic_file.h"
#include "session/document.h"
#include "session/image.h"
#include "session/layout.h"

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
// A device that never falls silent is cut off here, so it cannot fill the
// memory; what arrived is kept as a partial file.
constexpr std::uint32_t kMaxReceive = 4 * 65536;

// The image size ReceiveProgress() counts in: 2^14 or 2^15 bytes.
std::uint32_t ProgressImageSize(DeviceModel model) {
  return model == DeviceModel::Celvo ? std::uint32_t{kCelvoImageSize} : std::uint32_t{kOrvaneImageSize};
}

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

bool ShouldLoad(ReceiveStatus status) { return status == ReceiveStatus::Received; }

std::optional<std::filesystem::path> FileToLoad(const ReceiveResult& result, const std::filesystem::path& output) {
  if (ShouldLoad(result.status)) return output;
  if (result.status != ReceiveStatus::Cancelled && result.partialFile) return result.partialFile;
  return std::nullopt;
}

std::uint32_t ExpectedImageSize(DeviceModel model) { return static_cast<std::uint32_t>(MemorySize(model)); }

namespace {

// The model the attached timer names in its identification, asked now;
// `fallback` when it names none.
DeviceModel ModelForReceive(UsbLink& link, DeviceModel fallback) {
  const DeviceModel attached = ModelOfIdentification(ReadIdentification(link));
  return attached != DeviceModel::None ? attached : fallback;
}

}  // namespace

int ReceiveProgress(std::uint32_t total, DeviceModel model) {
  const unsigned shift = model == DeviceModel::Celvo ? 14 : 15;
  return static_cast<int>(static_cast<std::uint32_t>(total * 100u) >> shift);
}

namespace {

// What went over the link, before anything is written.
struct Transfer {
  ReceiveStatus status = ReceiveStatus::OpenFailed;  // Received: the timer fell silent
  std::string data;
};

// Steps from the open to the close of the link.
Transfer RunTransfer(UsbLink& link, Clock& clock, DeviceModel model, ReceiveObserver& observer) {
  Transfer transfer;
  DeviceHandle handle = kNoHandle;
  if (link.SI_Open(0, handle) != SI_SUCCESS) return transfer;  // OpenFailed, silently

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

  observer.linkOpened();
  observer.progress(0);
  observer.status(MakeMessage(DeviceMessage::WaitingForData));
  link.SI_SetBaudRate(handle, kTimerBaudRate);
  link.SI_SetTimeouts(kReceiveTimeoutMs, kReceiveTimeoutMs);
  link.SI_FlushBuffers(handle, 0xFF, 0xFF);

  SendCommand(link, handle, CmdBegin, 0, 0);
  clock.sleepFor(kPauseAfterBegin);
  SendCommand(link, handle, CmdReadImage, 0, 0);

  switch (WaitForData(link, handle, clock, observer)) {
    case WaitEnd::Cancelled:
      transfer.status = ReceiveStatus::Cancelled;
      return transfer;
    case WaitEnd::NoAnswer:
      transfer.status = ReceiveStatus::NoAnswer;
      return transfer;
    case WaitEnd::DataReady:
      break;
  }

  observer.status(ReceivingMessage(model));
  transfer.status = ReceiveStatus::Received;
  transfer.data.reserve(kSavedImageSize);
  std::array<std::uint8_t, kReadSize> buffer;
  for (;;) {
    if (!observer.keepGoing()) {
      transfer.status = ReceiveStatus::Cancelled;
      break;
    }
    std::uint32_t count = 0;
    if (link.SI_Read(handle, buffer, count) != SI_SUCCESS) {
      transfer.status = ReceiveStatus::LinkLost;  // nothing of this pass counts
      break;
    }
    count = std::min<std::uint32_t>(count, buffer.size());
    transfer.data.append(reinterpret_cast<const char*>(buffer.data()), count);
    const auto total = static_cast<std::uint32_t>(transfer.data.size());
    observer.progress(ReceiveProgress(total, model));
    observer.byteCount(total);
    observer.bytesReceived(total, ProgressImageSize(model));
    if (count == 0) break;
    if (total >= kMaxReceive) {
      transfer.status = ReceiveStatus::Overlong;
      break;
    }
  }
  return transfer;
}

// True when `data`, after its first `skip` bytes, carries the model's
// signature word where the model keeps it.
bool SignatureAfter(std::string_view data, std::size_t skip, DeviceModel model) {
  const bool orvane = model == DeviceModel::Orvane;
  const std::size_t at = skip + (orvane ? layout::orvane::kSignatureOffset : layout::celvo::kSignatureOffset);
  if (at + 2 > data.size()) return false;
  const auto first = static_cast<std::uint8_t>(data[at]), second = static_cast<std::uint8_t>(data[at + 1]);
  const std::uint16_t word = orvane ? std::uint16_t(first | second << 8) : std::uint16_t(first << 8 | second);
  return word == layout::kSignature;
}

// How a transfer that reached the data phase ended, judged by its length:
// a whole image is the model's size, or one byte more when that byte comes
// before the image (the load drops it) rather than after it. Without a
// known model the load alone decides.
ReceiveStatus Judge(ReceiveStatus ending, std::string_view data, DeviceModel model) {
  if (ending != ReceiveStatus::Received) return ending;
  const std::uint32_t expected = ExpectedImageSize(model);
  if (expected == 0) return ReceiveStatus::Received;
  if (data.size() < expected) return ReceiveStatus::StoppedEarly;
  if (data.size() == expected) return ReceiveStatus::Received;
  if (data.size() == expected + 1 && SignatureAfter(data, 1, model)) return ReceiveStatus::Received;
  return ReceiveStatus::Overlong;
}

// "16,384"
std::string Grouped(std::uint64_t n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

// What arrived and what a whole image holds: "16,384" and "32,768", "?"
// when the model's size is unknown.
std::vector<std::string> BytesArrived(std::size_t total, DeviceModel model) {
  const std::uint32_t expected = ExpectedImageSize(model);
  return {Grouped(total), expected ? Grouped(expected) : std::string("?")};
}

DeviceMessage CutOffMessage(ReceiveStatus status) {
  switch (status) {
    case ReceiveStatus::LinkLost: return DeviceMessage::TimerPulledOut;
    case ReceiveStatus::StoppedEarly: return DeviceMessage::TimerStoppedEarly;
    case ReceiveStatus::Overlong: return DeviceMessage::TimerSentTooMuch;
    default: return DeviceMessage::TransferStopped;
  }
}

std::string TimeStamp(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

// A name beside the output that no file has yet, for the data and the log.
std::filesystem::path PartialStem(const std::filesystem::path& output, const LocalDateTime& now) {
  const std::filesystem::path folder = output.has_parent_path() ? output.parent_path() : std::filesystem::path();
  const std::string base = "received-partial-" + TimeStamp(now);
  for (int n = 1;; ++n) {
    const std::filesystem::path stem = folder / (n == 1 ? base : base + "-" + std::to_string(n));
    std::error_code ec;
    if (!std::filesystem::exists(stem.string() + ".orv", ec) && !std::filesystem::exists(stem.string() + ".log", ec))
      return stem;
  }
}

ReceiveResult FileFailed(ReceiveResult result, const FileWriteError& e) {
  result.status = ReceiveStatus::FileError;
  result.error = e.path().string() + ": " + e.reason();
  result.finalMessage = MakeMessage(DeviceMessage::ReceivedFileFailed, {result.error});
  return result;
}

}  // namespace

ReceiveResult ReceiveImage(UsbLink& link, Clock& clock, const ReceiveOptions& options,
                           ReceiveObserver& observer) {
  ProtocolLog log(clock);
  LoggedLink logged(link, log);
  ReceiveResult result;
  // The timer on the cable now, not the one a poll saw or the open file's.
  result.model = ModelForReceive(link, options.model);
  Transfer transfer = RunTransfer(logged, clock, result.model, observer);
  result.total = static_cast<std::uint32_t>(transfer.data.size());
  result.status = transfer.status == ReceiveStatus::OpenFailed || transfer.status == ReceiveStatus::NoAnswer
                      ? transfer.status
                      : Judge(transfer.status, transfer.data, result.model);

  switch (result.status) {
    case ReceiveStatus::OpenFailed:
      return result;
    case ReceiveStatus::NoAnswer:
      result.finalMessage = MakeMessage(DeviceMessage::TimerDidNotAnswer);
      break;
    case ReceiveStatus::Received:
      try {
        if (!options.output.empty()) WriteFileAtomically(options.output, transfer.data);
      } catch (const FileWriteError& e) {
        result = FileFailed(result, e);
        break;
      }
      result.data = std::move(transfer.data);
      observer.status(MakeMessage(DeviceMessage::TransferComplete));
      return result;
    default:
      if (transfer.data.empty()) {
        if (result.status != ReceiveStatus::Cancelled) result.finalMessage = MakeMessage(DeviceMessage::TimerDidNotAnswer);
        break;
      }
      // Cut off: nothing the timer sent is thrown away, and none of it
      // replaces the output.
      const std::filesystem::path stem = PartialStem(options.output, clock.localNow());
      const std::filesystem::path data = stem.string() + ".orv", record = stem.string() + ".log";
      try {
        WriteFileAtomically(data, transfer.data);
        result.partialFile = data;
        WriteFileAtomically(record, log.text());
        result.logFile = record;
      } catch (const FileWriteError& e) {
        result = FileFailed(result, e);
        break;
      }
      std::vector<std::string> arguments = BytesArrived(transfer.data.size(), result.model);
      arguments.push_back(data.string());
      arguments.push_back(record.string());
      result.finalMessage = MakeMessage(CutOffMessage(result.status), std::move(arguments));
      break;
  }
  if (result.finalMessage) observer.status(*result.finalMessage);
  return result;
}

ReceiveOutcome ReceiveAndLoad(UsbLink& link, Clock& clock, TimerDocument& document,
                              const std::filesystem::path& output, ReceiveObserver& observer) {
  ReceiveOutcome outcome;
  outcome.transfer = ReceiveImage(link, clock, {document.deviceModel(), output}, observer);
  if (const auto file = FileToLoad(outcome.transfer, output)) outcome.load = document.load(*file);
  return outcome;
}

}  // namespace pitdesk::device
