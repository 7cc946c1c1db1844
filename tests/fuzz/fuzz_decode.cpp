// Decoding alone: the input is the memory image, decoded as the model its
// control byte picks (see fuzz_input.h), and the decoder's promises about
// what it fills are checked.
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pitdesk::fuzz;
  const auto parts = SplitInput({data, size}, 0);
  if (!parts) return 0;
  CheckDecoded(DecodeInput(*parts));
  return 0;
}
