/*
 * Turns a command's input into a TimerEdit. The file or name is read and checked up front, and the
 * edit and the segments it needs are captured in closures for later use. PrepareEdit maps a read
 * failure to kExitFailure and a rejected input to kExitBadInput. ApplyEdit runs the closure
 * against a document and reports an EditError.
 */
#include "timer_edit.h"

#include <ostream>

#include "command.h"
#include "language/core_translator.h"
#include "session/input_file.h"
#include "upload/bitmap_file.h"
#include "upload/csv_rows.h"
#include "upload/logo.h"
#include "upload/name_lists.h"
#include "upload/owner.h"

namespace pitdesk::cli {

namespace {

// These are the size caps passed to ReadInputFile: 1 MiB for a CSV list and 64 MiB for a bitmap.
constexpr std::size_t kMaxCsvBytes = 1 << 20;
constexpr std::size_t kMaxBitmapBytes = 64 << 20;

std::optional<TimerEdit> NameListEdit(EditKind kind, const std::string& csv) {
  const upload::NameList list = kind == EditKind::Drivers ? upload::NameList::Drivers : upload::NameList::Tracks;
  std::vector<upload::NameRow> rows = upload::ParseCsvRows(ReadInputFile(csv, kMaxCsvBytes));
  upload::ConvertRows(list, rows);  // every row is checked before anything else happens
  // The list and rows are captured by copy, so the edit keeps its own rows after this function
  // returns.
  return TimerEdit{kind, [list, rows](TimerDocument& doc) { upload::ApplyNameList(doc, list, rows); },
                   [list](DeviceModel) { return upload::SegmentsOf(list); }};
}

}  // namespace

std::optional<TimerEdit> PrepareEdit(EditKind kind, const std::string& input, std::ostream& err, int& exitCode) {
  try {
    switch (kind) {
      case EditKind::Drivers:
      case EditKind::Tracks:
        return NameListEdit(kind, input);
      case EditKind::Owner:
        // The name is checked here so that a bad name fails before anything is touched, and it is
        // captured by copy for the later apply.
        upload::CheckOwnerName(input);
        return TimerEdit{kind, [input](TimerDocument& doc) { upload::ApplyOwner(doc, input); },
                         [](DeviceModel m) { return std::vector{upload::OwnerSegment(m)}; }};
      case EditKind::Logo: {
        const std::string bytes = ReadInputFile(input, kMaxBitmapBytes);
        const upload::Picture picture = upload::ReadBitmap(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        return TimerEdit{kind, [picture](TimerDocument& doc) { upload::ApplyLogo(doc, picture); },
                         [](DeviceModel m) {
                           const auto geometry = upload::LogoGeometryOf(m);
                           // A model without logo geometry yields no segments.
                           return geometry ? std::vector{geometry->segment()} : std::vector<upload::Segment>{};
                         }};
      }
    }
  } catch (const FileReadError& e) {
    err << "pitdesk-cli: cannot read " << e.what() << '\n';
    exitCode = kExitFailure;
    // A read failure returns at once with kExitFailure instead of falling through to
    // kExitBadInput.
    return std::nullopt;
  } catch (const upload::EditError& e) {
    err << "pitdesk-cli: " << language::ErrorText(e).toStdString() << '\n';
  } catch (const upload::PictureError& e) {
    err << "pitdesk-cli: " << input << ": " << language::ErrorText(e).toStdString() << '\n';
  }
  // This is reached after an EditError or PictureError is caught, or when the kind matches no
  // case.
  exitCode = kExitBadInput;
  return std::nullopt;
}

bool ApplyEdit(const TimerEdit& edit, TimerDocument& document, std::ostream& err) {
  try {
    edit.apply(document);
  } catch (const upload::EditError& e) {
    err << "pitdesk-cli: " << language::ErrorText(e).toStdString() << '\n';
    // The document is left as the failed apply left it; the caller gets false and the message is
    // already written.
    return false;
  }
  return true;
}

}  // namespace pitdesk::cli
