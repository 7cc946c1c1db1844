/*
 * Turns a fuzz input into a decoded memory image and checks what the decoder filled. SplitInput
 * cuts the input into control byte, fields and image bytes. DecodeInput copies the image into one
 * reused buffer, zero-fills the rest, clears one reused DecodedImage, picks model and size from
 * the control byte and decodes. CheckDecoded then aborts through Require on any broken bound. The
 * buffer and the decoded object are shared by every call, so a DecodedInput's references show the
 * latest DecodeInput only.
 */
#include "fuzz_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "session/decode.h"
#include "session/session_file.h"

namespace pitdesk::fuzz {

// With fieldBytes 9 and a 12-byte input, control is byte 0, fields are bytes 1 to 9 and the image
// is the last 2 bytes; a 9-byte input gives nullopt.
std::optional<InputParts> SplitInput(Bytes input, std::size_t fieldBytes) {
  if (input.size() < 1 + fieldBytes) return std::nullopt;
  return InputParts{input[0], input.subspan(1, fieldBytes), input.subspan(1 + fieldBytes)};
}

std::string JoinInput(std::uint8_t control, std::string_view fields, std::string_view image) {
  std::string out(1, static_cast<char>(control));
  out.append(fields);
  out.append(image);
  return out;
}

std::int32_t ReadInt32(Bytes fields, std::size_t at) {
  std::uint32_t v = 0;
  // Shifts in from the highest byte down so fields[at] ends lowest: bytes 01 00 00 80 give
  // 0x80000001, a negative int32; at + 3 must lie inside fields.
  for (int i = 3; i >= 0; --i) v = v << 8 | fields[at + i];
  return static_cast<std::int32_t>(v);
}

std::uint8_t ReadUint8(Bytes fields, std::size_t at) { return fields[at]; }

void AppendInt32(std::string& fields, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  // Lowest byte first, the order ReadInt32 expects.
  for (int i = 0; i < 4; ++i) fields.push_back(static_cast<char>(v >> (8 * i)));
}

namespace {

// Both are large (the decoded tables take 1.6 MB), so they are made once.
ImageBuffer& Image() {
  static auto* image = new ImageBuffer{};
  return *image;
}
DecodedImage& Decoded() {
  static auto* decoded = new DecodedImage;
  return *decoded;
}

DeviceModel ModelFor(std::uint8_t control, const ImageBuffer& image) {
  // Values 0 and 3 fall to the default and read the image's signature, which is why the image is
  // copied into the buffer before this is called.
  switch (control & 0x03) {
    case static_cast<int>(ModelChoice::Orvane): return DeviceModel::Orvane;
    case static_cast<int>(ModelChoice::Celvo): return DeviceModel::Celvo;
    default: return DetectModel(image);
  }
}

std::size_t SizeFor(std::uint8_t control, std::size_t imageLength) {
  // A control of 0x0C has 3 in bits 2-3, so the decoder is told the copied length, already capped
  // at the buffer's size.
  switch ((control >> 2) & 0x03) {
    case static_cast<int>(SizeChoice::Celvo): return kCelvoImageSize;
    case static_cast<int>(SizeChoice::Orvane): return kOrvaneImageSize;
    case static_cast<int>(SizeChoice::Saved): return kSavedImageSize;
    default: return imageLength;
  }
}

}  // namespace

DecodedInput DecodeInput(const InputParts& parts) {
  ImageBuffer& image = Image();
  // Longer inputs are cut to the buffer; shorter ones leave a zeroed tail so no bytes of an
  // earlier input remain.
  const std::size_t n = std::min(parts.image.size(), image.size());
  std::memcpy(image.data(), parts.image.data(), n);
  std::memset(image.data() + n, 0, image.size() - n);

  // The decoder keeps what a new image does not replace; a load starts from
  // a cleared object, and so does every fuzz input, so none carries state over.
  DecodedImage& decoded = Decoded();
  decoded.clear();

  const DeviceModel model = ModelFor(parts.control, image);
  const std::size_t size = SizeFor(parts.control, n);
  DecodeImage(image, size, model, decoded);
  return {model, size, image, decoded};
}

void Require(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

void CheckDecoded(const DecodedInput& in) {
  const DecodedImage& d = in.decoded;
  Require(d.SessionCount <= kMaxSlots, "more recorded sessions than slots");
  Require(d.highestRecordedSlot <= kMaxSlots, "highest recorded slot beyond slot 20");
  Require(!d.slotRecorded[0], "slot 0 marked as recorded");
  // Index 0 is required false above, so counting the whole array counts only slots 1 to kMaxSlots.
  const auto recorded = std::count(d.slotRecorded.begin(), d.slotRecorded.end(), true);
  Require(recorded == d.SessionCount, "the session count differs from the recorded slots");
  Require(d.sessionsModel == in.model, "the sessions' model is not the model decoded as");
  for (int s = 1; s <= kMaxSlots; ++s) {
    if (d.slotRecorded[s]) Require(s <= d.highestRecordedSlot, "a recorded slot above the highest");
    const SESSIONREC& r = d.Sessions[s];
    for (int dr = 1; dr <= kMaxDrivers; ++dr) Require(r.SplitCount[dr] <= 8, "a split count above 8");
  }
  // For a Celvo only session 1's driver count is bounded.
  if (in.model == DeviceModel::Celvo) Require(d.Sessions[1].DriverCount <= kMaxDrivers, "a Celvo with more than 4 drivers");
}

}  // namespace pitdesk::fuzz
