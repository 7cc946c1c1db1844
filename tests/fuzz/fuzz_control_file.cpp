// Feeds arbitrary bytes to the reader of Pitdesk.INF, the release server's
// signed control file. An input starting with an even byte has the rest
// signed with a key made for the run first, so the fuzzer reaches the line
// reader behind the signature check; an odd first byte gives the rest as it
// came, signature line and all. Whatever is accepted must write back to a
// body that reads as the same control file.
#include <cstddef>
#include <cstdint>

#include "update/control_file.h"
#include "update/update_keys.h"
#include "update/update_result.h"

namespace {

using pitdesk::update::ControlFile;
using pitdesk::update::UpdateError;

const pitdesk::update::KeyPair& Keys() {
  static const pitdesk::update::KeyPair keys = pitdesk::update::NewKeyPair();
  return keys;
}

bool SameFiles(const ControlFile& a, const ControlFile& b) {
  if (a.files.size() != b.files.size()) return false;
  for (std::size_t i = 0; i < a.files.size(); ++i)
    if (a.files[i].name != b.files[i].name || a.files[i].sha256 != b.files[i].sha256 ||
        a.files[i].size != b.files[i].size)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool sign = data[0] % 2 == 0;
  const QByteArray rest(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  const QByteArray input = sign ? pitdesk::update::SignControlFile(rest, Keys().secretKey) : rest;
  ControlFile control;
  try {
    control = pitdesk::update::ReadControlFile(input, Keys().publicKey);
  } catch (const UpdateError&) {
    return 0;
  }
  const QByteArray again = pitdesk::update::SignControlFile(pitdesk::update::ControlFileBody(control),
                                                            Keys().secretKey);
  const ControlFile reread = pitdesk::update::ReadControlFile(again, Keys().publicKey);
  if (reread.version != control.version || reread.notes != control.notes || !SameFiles(reread, control))
    __builtin_trap();
  return 0;
}
