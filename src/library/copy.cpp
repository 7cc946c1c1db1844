// Sessions from one library into another: a laptop's file into the club's
// server (push) or back (pull).
#include "library/library.h"
#include "session/document.h"

namespace pitdesk::library {

// Lists the source in pages of 500, loads each session's image into one TimerDocument, and imports
// it through a single Batch on `to`, committed only after every page. The loop ends on a page
// shorter than 500, so a source with exactly 1000 sessions needs a third, empty page.
ImportCounts CopySessions(Library& from, Library& to) {
  ImportCounts total;
  Library::Batch batch(to);
  const ImportSource source = ImportSource::File(from.path().string());
  constexpr int kPage = 500;
  TimerDocument doc;
  for (int offset = 0;; offset += kPage) {
    const std::vector<SessionRow> rows = from.list({}, {.offset = offset, .limit = kPage});
    for (const SessionRow& row : rows) {
      const std::optional<std::string> image = from.sessionImage(row.id);
      // A missing image or a load that does not report Loaded throws, naming the session id and
      // the source path.
      if (!image || doc.loadBytes(*image).status != LoadStatus::Loaded)
        throw LibraryError(Message{kLibraryContext,
                                   QT_TRANSLATE_NOOP("Library", "Session %1 of %2 cannot be read to be copied"),
                                   {std::to_string(row.id), from.path().string()}});
      // Sessions the target already holds count as alreadyThere rather than added.
      const ImportCounts counts = batch.import(doc.image(), doc.decoded(), source);
      total.added += counts.added;
      total.alreadyThere += counts.alreadyThere;
    }
    if (static_cast<int>(rows.size()) < kPage) break;
  }
  batch.commit();
  return total;
}

}  // namespace pitdesk::library
