#include "upload/upload_blocks.h"

#include <chrono>

#include "device/command_frame.h"
#include "device/identification.h"
#include "session/session_file.h"

namespace pitdesk::upload {

using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t kTimeoutMs = 1500;
constexpr auto kAroundBegin = 100ms;
constexpr auto kBetweenSegments = 100ms;
constexpr auto kAfterWriteCommand = 200ms;
constexpr auto kAfterBlock = 25ms;

// True when every block of every segment lies inside `memorySize`.
bool InsideMemory(std::span<const Segment> segments, std::size_t memorySize) {
  for (const Segment& s : segments)
    if (s.start + s.bytes() > memorySize) return false;
  return true;
}

}  // namespace

int UploadProgress(std::uint32_t bytesWritten, std::uint32_t bytesToWrite) {
  return bytesToWrite == 0 ? 0 : static_cast<int>(std::uint64_t(bytesWritten) * 100 / bytesToWrite);
}

UploadResult UploadBlocks(device::UsbLink& link, device::Clock& clock, const ImageBuffer& image,
                          std::span<const Segment> segments, UploadObserver& observer) {
  UploadResult result;
  for (const Segment& s : segments) result.bytesToWrite += static_cast<std::uint32_t>(s.bytes());
  // The timer on the cable now: a poll a moment ago may have seen another.
  result.attached = device::ModelOfIdentification(device::ReadIdentification(link));
  result.imageModel = DetectModel(image);
  if (result.attached == DeviceModel::None || result.attached != result.imageModel) {
    result.status = UploadStatus::WrongTimer;
    return result;
  }
  // The last line of defence: whatever a caller computed, nothing goes
  // past the memory of the timer that is written to.
  if (!InsideMemory(segments, MemorySize(result.attached))) {
    result.status = UploadStatus::OutsideMemory;
    return result;
  }

  device::DeviceHandle handle = device::kNoHandle;
  if (link.SI_Open(0, handle) != device::SI_SUCCESS) return result;  // OpenFailed: nothing sent
  const device::LinkCloser closer(link, handle);
  observer.linkOpened();

  link.SI_SetBaudRate(handle, device::kTimerBaudRate);
  link.SI_SetTimeouts(kTimeoutMs, kTimeoutMs);
  clock.sleepFor(kAroundBegin);
  device::SendCommand(link, handle, device::CmdBegin, 0, 0);
  observer.begun();
  clock.sleepFor(kAroundBegin);

  result.status = UploadStatus::Sent;
  bool first = true;
  for (const Segment& segment : segments) {
    if (!first) clock.sleepFor(kBetweenSegments);
    first = false;
    device::SendCommand(link, handle, device::CmdWriteBlocks, segment.start, segment.blocks);
    clock.sleepFor(kAfterWriteCommand);
    for (std::size_t k = 0; k < segment.blocks; ++k) {
      if (!observer.keepGoing()) {
        result.status = UploadStatus::Cancelled;
        return result;
      }
      const std::size_t at = segment.start + k * kBlockSize;
      std::uint32_t written = 0;
      const device::SiStatus status = link.SI_Write(handle, std::span(image.data() + at, kBlockSize), written);
      result.bytesWritten += written;
      observer.blockWritten(result.bytesWritten);
      // The timer answers nothing, so a write that fails or falls short is
      // the only sign that it is gone; what follows would be lost too.
      if (status != device::SI_SUCCESS || written != kBlockSize) {
        result.status = UploadStatus::LinkLost;
        return result;
      }
      clock.sleepFor(kAfterBlock);
    }
  }
  return result;
}

std::optional<device::StatusMessage> EndMessage(const UploadResult& result) {
  using device::DeviceMessage;
  switch (result.status) {
    case UploadStatus::Sent:
      return std::nullopt;
    case UploadStatus::OpenFailed:
      return device::MakeMessage(DeviceMessage::UploadNotOpened);
    case UploadStatus::WrongTimer:
      return device::WrongTimerMessage(result.attached, result.imageModel);
    case UploadStatus::OutsideMemory:
      return device::MakeMessage(DeviceMessage::UploadOutsideMemory, {std::string(ModelName(result.attached))});
    case UploadStatus::LinkLost:
    case UploadStatus::Cancelled:
      break;
  }
  return device::MakeMessage(DeviceMessage::UploadCutOff,
                             {std::to_string(result.bytesWritten), std::to_string(result.bytesToWrite)});
}

}  // namespace pitdesk::upload
