// Feeds arbitrary bytes of every size a session file may have through the
// load, the decoding and the split-times table of every session and driver.
#include <cstddef>
#include <cstdint>
#include <string>

#include "session/document.h"
#include "session/split_times.h"
#include "session/summary.h"

namespace {

constexpr std::size_t kSizes[] = {16384, 16385, 32768, 32769, 65536};

pitdesk::TimerDocument& Document() {
  static pitdesk::TimerDocument doc;  // decoding keeps state from one image to the next
  return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the file size; the rest is repeated to fill it, so
  // short inputs still reach the far end of the image.
  const std::size_t fileSize = kSizes[data[0] % std::size(kSizes)];
  std::string bytes(fileSize, '\0');
  if (size > 1)
    for (std::size_t i = 0; i < fileSize; ++i) bytes[i] = static_cast<char>(data[1 + i % (size - 1)]);
  // Keep a signature most of the time so the decoder runs.
  const std::size_t base = fileSize & 1;
  if ((data[0] & 0x60) == 0x20 && fileSize >= base + 0x7F02) {
    bytes[base + 0x7F00] = 0x34;
    bytes[base + 0x7F01] = 0x12;
  } else if ((data[0] & 0x60) == 0x40) {
    bytes[base + 0x3F00] = 0x12;
    bytes[base + 0x3F01] = 0x34;
  }

  pitdesk::TimerDocument& doc = Document();
  doc.loadBytes(bytes);
  for (int session = 0; session <= 21; ++session) {
    for (int driver = 1; driver <= 4; ++driver)
      (void)pitdesk::ShowSplitTimes(doc.decoded(), doc.deviceModel(), session, driver);
    (void)pitdesk::SessionSummary(doc.decoded(), session);
  }
  return 0;
}
