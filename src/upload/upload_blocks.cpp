#include "upload/upload_blocks.h"

#include <chrono>
#include <stdexcept>

#include "device/command_frame.h"

namespace pitdesk::upload {

using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t kTimeoutMs = 1500;
constexpr auto kAroundBegin = 100ms;
constexpr auto kBetweenSegments = 100ms;
constexpr auto kAfterWriteCommand = 200ms;
constexpr auto kAfterBlock = 25ms;

}  // namespace

int UploadProgress(std::uint32_t bytesWritten, std::uint32_t bytesToWrite) {
  return bytesToWrite == 0 ? 0 : static_cast<int>(std::uint64_t(bytesWritten) * 100 / bytesToWrite);
}

UploadResult UploadBlocks(device::UsbLink& link, device::Clock& clock, const ImageBuffer& image,
                          std::span<const Segment> segments, UploadObserver& observer) {
  UploadResult result;
  for (const Segment& s : segments) {
    if (s.start + s.bytes() > image.size()) throw std::invalid_argument("an upload segment lies past the image");
    result.bytesToWrite += static_cast<std::uint32_t>(s.bytes());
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

}  // namespace pitdesk::upload
