// Feeds arbitrary text through the CSV reader, the sorting and conversion of
// both lists, and the writing of what converted into an image; checks that
// what was written reads back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "session/image.h"
#include "session/layout.h"
#include "upload/csv_rows.h"
#include "upload/name_lists.h"

namespace {

namespace O = pitdesk::layout::orvane;
using pitdesk::upload::NameList;

pitdesk::ImageBuffer& Image() {
  static pitdesk::ImageBuffer image{};  // too large for the stack
  return image;
}

// A field whose bytes up to and including the one after the text are all
// alike reads as erased, that is empty: two 21-byte names of one repeated
// letter in a row do that.
bool ReadsAsErased(const pitdesk::ImageBuffer& image, std::size_t offset, std::size_t length) {
  for (std::size_t k = 1; k <= length; ++k)
    if (image[offset + k] != image[offset]) return false;
  return true;
}

void WriteAndCheck(NameList list, const std::vector<pitdesk::upload::NameRow>& rows) {
  const pitdesk::upload::NameEntries entries = pitdesk::upload::ConvertRows(list, rows);
  pitdesk::ImageBuffer& image = Image();
  pitdesk::upload::WriteEntries(list, entries, image);
  const std::size_t names = list == NameList::Drivers ? O::kDriverNames : O::kTrackNames;
  const std::size_t values = list == NameList::Drivers ? O::kOdometers : O::kTrackLengths;
  for (int i = 1; i <= pitdesk::upload::kListEntries; ++i) {
    const pitdesk::upload::NameEntry& entry = entries[static_cast<std::size_t>(i - 1)];
    if (entry.name.size() > pitdesk::upload::kMaxTypedLength || entry.value > 65534) __builtin_trap();
    if (pitdesk::ReadWordLE(image, values + 2 * static_cast<std::size_t>(i - 1)) != entry.value) __builtin_trap();
    // A name holding a 0 byte reads back only up to it.
    const std::string_view kept = std::string_view(entry.name).substr(0, 21);
    const std::size_t at = O::TableNameOffset(names, i);
    if (kept.find('\0') == std::string_view::npos && pitdesk::ReadImageText(image, at, 21) != kept &&
        !ReadsAsErased(image, at, kept.size()))
      __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<pitdesk::upload::NameRow> rows;
  try {
    rows = pitdesk::upload::ParseCsvRows(text);
  } catch (const pitdesk::upload::EditError&) {
    return 0;
  }
  pitdesk::upload::SortRows(rows);
  for (NameList list : {NameList::Drivers, NameList::Tracks}) {
    try {
      WriteAndCheck(list, rows);
    } catch (const pitdesk::upload::EditError&) {
    }
  }
  return 0;
}
