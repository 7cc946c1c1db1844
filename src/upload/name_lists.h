#pragma once
// The Orvane's driver and track lists as the user edits them: 24 rows of a
// name and a value (odometer in km with one decimal, or track length in
// metres), sorted by name, checked, and written into the memory image.
//
// Every row is converted before anything is written: a row that does not
// convert, or a value the timer would read back as something else, stops
// the edit with a message and leaves the image as it was.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "session/image.h"
#include "upload/segment.h"
#include "upload/upload_error.h"

namespace pitdesk {
class TimerDocument;
}

namespace pitdesk::upload {

enum class NameList { Drivers, Tracks };

constexpr int kListEntries = 24;
// What a grid cell takes; the timer keeps the first 21 bytes of a name.
constexpr std::size_t kMaxTypedLength = 25;
// The largest values that read back as themselves: 0xFFFF marks an empty entry.
constexpr double kMaxOdometer = 6553.4;
constexpr std::uint32_t kMaxTrackLength = 65534;

// One row as typed, in UTF-8.
struct NameRow {
  std::string name;
  std::string value;
  bool operator==(const NameRow&) const = default;
};

// One converted entry: the name in Windows-1252, the value as stored
// (odometer in tenths, length in metres).
struct NameEntry {
  std::string name;
  std::uint16_t value = 0;
  bool operator==(const NameEntry&) const = default;
};

using NameEntries = std::array<NameEntry, kListEntries>;

// An edit that cannot be made: a row that cannot be written, no image to edit.
class EditError : public UploadError {
 public:
  using UploadError::UploadError;
};

// Sorts rows by name, ascending, letter case ignored (also for the letters
// of Windows-1252, such as Æ/æ), rows with an empty name last. Stable, so
// rows that compare equal keep their order, and each value stays with its
// name.
void SortRows(std::vector<NameRow>& rows);

// Converts up to 24 rows; missing rows are empty entries. Throws EditError
// for more than 24 rows, a name over 25 characters, a value that is not a
// number ("'%1' is not a valid floating point value" for odometers, "'%1'
// is not a valid integer value" for lengths) or one out of range. Blanks
// around a value are ignored; "." and "," both serve as decimal point. An
// empty value is 0. Odometers: km × 10 rounded half to even. Tracks: a row
// with an empty name has length 0, whatever its value says.
NameEntries ConvertRows(NameList list, const std::vector<NameRow>& rows);

// Writes the entries into the image: names through the image's text writer
// (at most 21 bytes, then a 0 byte), values little-endian.
void WriteEntries(NameList list, const NameEntries& entries, ImageBuffer& image);

// The blocks that carry a list to the timer: drivers (0x71C0, 8) and
// (0x7DC0, 1); tracks (0x73C0, 9).
std::vector<Segment> SegmentsOf(NameList list);

// Sorts, converts and writes the rows into the document's image and decodes
// it again, so its tables show the new entries. Returns the sorted rows.
// Throws EditError with the image unchanged, or when the document holds no
// Orvane image ("The Celvo keeps no driver or track list").
std::vector<NameRow> ApplyNameList(TimerDocument& document, NameList list, std::vector<NameRow> rows);

}  // namespace pitdesk::upload
