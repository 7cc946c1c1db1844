#include "upload/name_lists.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "session/document.h"
#include "session/layout.h"
#include "session/text_encoding.h"
#include "upload/cp1252_case.h"

namespace pitdesk::upload {
namespace {

namespace O = layout::orvane;

// kMaxOdometer as stored, in tenths.
constexpr std::uint32_t kMaxOdometerTenths = static_cast<std::uint32_t>(kMaxOdometer * 10 + 0.5);
static_assert(kMaxOdometerTenths == 65534);

std::string_view TrimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A number as typed, kept as its digits rather than a binary double, so
// that rounding is decided on the decimal value the user wrote.
struct Decimal {
  bool negative = false;
  std::string_view whole;     // digits before the decimal point
  std::string_view fraction;  // digits after it
};

bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool AllZeros(std::string_view s) {
  return s.find_first_not_of('0') == std::string_view::npos;
}

// [+-] digits [(.|,) digits], at least one digit in all. No exponents, no
// hexadecimal, no inf or nan, no blanks inside.
std::optional<Decimal> ParseDecimal(std::string_view text, bool allowFraction) {
  Decimal d;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    d.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const auto point = text.find_first_of(".,");
  d.whole = text.substr(0, point);
  if (point != std::string_view::npos) {
    if (!allowFraction) return std::nullopt;
    d.fraction = text.substr(point + 1);
  }
  if (!AllDigits(d.whole) || !AllDigits(d.fraction)) return std::nullopt;
  if (d.whole.empty() && d.fraction.empty()) return std::nullopt;
  return d;
}

// The whole part as a number, or nullopt when it has more than five
// significant digits (beyond any value the timer stores).
std::optional<std::uint32_t> WholeValue(std::string_view digits) {
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.size() > 5) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) value = value * 10 + static_cast<std::uint32_t>(c - '0');
  return value;
}

// Whether the digits that follow the kept ones round the kept value up:
// above one half always, exactly one half only to make it even.
bool RoundsUp(std::string_view dropped, bool keptIsOdd) {
  if (dropped.empty() || dropped.front() < '5') return false;
  if (dropped.front() > '5' || !AllZeros(dropped.substr(1))) return true;
  return keptIsOdd;
}

std::uint16_t OdometerTenths(std::string_view typed) {
  const std::string_view text = TrimBlanks(typed);
  if (text.empty()) return 0;
  const std::optional<Decimal> d = ParseDecimal(text, true);
  if (!d) throw EditError(QT_TRANSLATE_NOOP("Upload", "'%1' is not a valid floating point value"), {std::string(text)});
  const auto outOfRange = [&] {
    return EditError(QT_TRANSLATE_NOOP("Upload", "Odometer %1 is out of range: 0 to %2"),
                     {std::string(text), std::to_string(kMaxOdometerTenths / 10) + "." +
                                             std::to_string(kMaxOdometerTenths % 10)});
  };
  if (d->negative && !(AllZeros(d->whole) && AllZeros(d->fraction))) throw outOfRange();
  const std::optional<std::uint32_t> whole = WholeValue(d->whole);
  if (!whole) throw outOfRange();
  std::uint32_t tenths = *whole * 10;
  if (!d->fraction.empty()) tenths += static_cast<std::uint32_t>(d->fraction.front() - '0');
  if (RoundsUp(d->fraction.empty() ? "" : d->fraction.substr(1), tenths % 2 == 1)) ++tenths;
  if (tenths > kMaxOdometerTenths) throw outOfRange();
  return static_cast<std::uint16_t>(tenths);
}

std::uint16_t TrackLengthMetres(std::string_view typed) {
  const std::string_view text = TrimBlanks(typed);
  if (text.empty()) return 0;
  const std::optional<Decimal> d = ParseDecimal(text, false);
  if (!d) throw EditError(QT_TRANSLATE_NOOP("Upload", "'%1' is not a valid integer value"), {std::string(text)});
  const std::optional<std::uint32_t> metres = WholeValue(d->whole);
  if ((d->negative && !AllZeros(d->whole)) || !metres || *metres > kMaxTrackLength)
    throw EditError(QT_TRANSLATE_NOOP("Upload", "Length %1 is out of range: 0 to %2"),
                    {std::string(text), std::to_string(kMaxTrackLength)});
  return static_cast<std::uint16_t>(*metres);
}

NameEntry ConvertRow(NameList list, const NameRow& row) {
  NameEntry entry;
  // One byte per character: a character Windows-1252 lacks becomes '?'.
  entry.name = Utf8ToCp1252(row.name);
  if (entry.name.size() > kMaxTypedLength)
    throw EditError(QT_TRANSLATE_NOOP("Upload", "Name '%1' is longer than %2 characters"),
                    {row.name, std::to_string(kMaxTypedLength)});
  if (list == NameList::Drivers) {
    entry.value = OdometerTenths(row.value);
  } else if (!row.name.empty()) {
    // A track without a name has no length: its value is not even read.
    entry.value = TrackLengthMetres(row.value);
  }
  return entry;
}

struct ListOffsets {
  std::size_t names;
  std::size_t values;
};

ListOffsets OffsetsOf(NameList list) {
  if (list == NameList::Drivers) return {O::kDriverNames, O::kOdometers};
  return {O::kTrackNames, O::kTrackLengths};
}

std::string SortKey(const std::string& name) {
  std::string key = Utf8ToCp1252(name);
  for (char& c : key) c = static_cast<char>(Cp1252Lower(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

void SortRows(std::vector<NameRow>& rows) {
  struct Keyed {
    std::string key;
    NameRow row;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(rows.size());
  for (NameRow& row : rows) keyed.push_back({SortKey(row.name), std::move(row)});
  // Keys are compared as unsigned bytes (std::string's char_traits do so).
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.row.name.empty() != b.row.name.empty()) return b.row.name.empty();
    return a.key < b.key;
  });
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = std::move(keyed[i].row);
}

NameEntries ConvertRows(NameList list, const std::vector<NameRow>& rows) {
  if (rows.size() > static_cast<std::size_t>(kListEntries))
    throw EditError(QT_TRANSLATE_NOOP("Upload", "The list holds %1 entries; the timer keeps %2"),
                    {std::to_string(rows.size()), std::to_string(kListEntries)});
  NameEntries entries{};
  for (std::size_t i = 0; i < rows.size(); ++i) entries[i] = ConvertRow(list, rows[i]);
  return entries;
}

void WriteEntries(NameList list, const NameEntries& entries, ImageBuffer& image) {
  const ListOffsets at = OffsetsOf(list);
  // In entry order: a 21-byte name's closing 0 falls on the next name's
  // first byte, which that name then overwrites.
  for (int i = 1; i <= kListEntries; ++i) {
    const NameEntry& entry = entries[static_cast<std::size_t>(i - 1)];
    WriteImageText(image, entry.name, O::TableNameOffset(at.names, i), static_cast<std::uint16_t>(layout::kNameLength));
    WriteWordLE(image, at.values + 2 * static_cast<std::size_t>(i - 1), entry.value);
  }
}

std::vector<Segment> SegmentsOf(NameList list) {
  // Eight blocks of names, three to a block; the 24 values take 48 bytes of
  // one more block: right after the track names, apart for the odometers.
  if (list == NameList::Drivers)
    return {{static_cast<std::uint16_t>(O::kDriverNames), 8}, {static_cast<std::uint16_t>(O::kOdometers), 1}};
  return {{static_cast<std::uint16_t>(O::kTrackNames), 9}};
}

std::vector<NameRow> ApplyNameList(TimerDocument& document, NameList list, std::vector<NameRow> rows) {
  if (!document.holdsImage() || document.imageModel() == DeviceModel::None)
    throw EditError(QT_TRANSLATE_NOOP("Upload", "There is no timer image to edit"));
  // Fixed: the texts naming the Celvo stay English.
  const ModelFacts* facts = FactsOf(document.imageModel());
  if (!facts || !facts->keepsNameLists) throw EditError("The Celvo keeps no driver or track list");
  SortRows(rows);
  const NameEntries entries = ConvertRows(list, rows);
  WriteEntries(list, entries, document.mutableImage());
  document.redecode();
  return rows;
}

}  // namespace pitdesk::upload
