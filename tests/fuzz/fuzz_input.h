#pragma once
// How a fuzz input becomes a decoded memory image. An input is a control
// byte, then the target's own fields, then the image bytes, which are copied
// to offset 0 of the image buffer as they are:
//
//   [control] [fields ...] [image ...]
//
// The control byte, bit by bit:
//   0-1  the model to decode as: 1 Orvane, 2 Celvo, 0 and 3 the image's signature
//   2-3  the image size the decoder is told: 16,384, 32,768, 65,536, or the
//        length of the image bytes
//   4-7  left to the target
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "session/decoded_image.h"
#include "session/device_model.h"
#include "session/image.h"

namespace pitdesk::fuzz {

using Bytes = std::span<const std::uint8_t>;

enum class ModelChoice : std::uint8_t { Signature = 0, Orvane = 1, Celvo = 2 };
enum class SizeChoice : std::uint8_t { Celvo = 0, Orvane = 1, Saved = 2, ImageLength = 3 };

constexpr std::uint8_t ControlByte(ModelChoice model, SizeChoice size, std::uint8_t targetBits = 0) {
  return static_cast<std::uint8_t>(static_cast<unsigned>(model) | static_cast<unsigned>(size) << 2 |
                                   (targetBits & 0x0F) << 4);
}
constexpr std::uint8_t TargetBits(std::uint8_t control) { return control >> 4; }

struct InputParts {
  std::uint8_t control = 0;
  Bytes fields;
  Bytes image;
};

// Splits an input; nullopt when it is too short to hold the control byte and
// `fieldBytes` of fields.
std::optional<InputParts> SplitInput(Bytes input, std::size_t fieldBytes);

// An input made of its parts: what the seed program writes.
std::string JoinInput(std::uint8_t control, std::string_view fields, std::string_view image);

// Little-endian field readers for the target's fields.
std::int32_t ReadInt32(Bytes fields, std::size_t at);
std::uint8_t ReadUint8(Bytes fields, std::size_t at);
void AppendInt32(std::string& fields, std::int32_t value);

struct DecodedInput {
  DeviceModel model = DeviceModel::None;  // decoded as; None: nothing was decoded
  std::size_t imageSize = 0;
  const ImageBuffer& image;
  const DecodedImage& decoded;
};

// Puts the image into the reused buffer (the rest of the buffer zeroed) and
// decodes it into a reused DecodedImage that is reset to its freshly made
// state first, so nothing of an earlier input shows through.
DecodedInput DecodeInput(const InputParts& parts);

// Stops the fuzzer (abort) with `what` when `holds` is false: a broken
// promise of the code under test, not a sanitizer report.
void Require(bool holds, std::string_view what);

// The decoder's promises about what it fills.
void CheckDecoded(const DecodedInput& in);

}  // namespace pitdesk::fuzz
