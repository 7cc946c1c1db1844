// The main window's exports: the workbooks of Edit > Export and the
// split-times window's export button, and the laps CSV. The files
// themselves are made by the core;
// this file picks the file, hands over what the windows show and reports.
#include <QFile>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>

#include "app/windows/main_window.h"
#include "analysis/laps_csv.h"
#include "app/looks/status_icons.h"
#include "export/export_file_name.h"
#include "export/name_list_workbook.h"
#include "export/times_workbook.h"
#include "language/core_translator.h"

namespace pitdesk::app {
namespace {

namespace fs = std::filesystem;

constexpr quint16 kFinishedSeconds = 5;

// The list's rows as they stand when the command is chosen, in the order
// the user sees them (after any sort), with the user's edits.
exporting::NameListEntries EntriesShown(const Workspace& workspace, upload::NameList list) {
  exporting::NameListEntries entries{};
  const std::vector<upload::NameRow>& rows = workspace.nameRows(list);
  const std::size_t count = std::min(rows.size(), entries.size());
  for (std::size_t i = 0; i < count; ++i) entries[i] = {rows[i].name, rows[i].value};
  return entries;
}

// One export as the user starts it: the export dialog offers the session
// file's name with `suffix`, `write` makes the chosen file, and the status
// line (`finished`) or a message box tells how it went.
void RunExport(MainWindow& window, const UserDialogs& dialogs, const char* suffix,
               const std::function<void(const fs::path&)>& write, ExportKind kind = ExportKind::Excel,
               const QString& finished = MainWindow::tr("Finished exporting Excel data")) {
  const std::string translated = Translate(language::CoreTranslator(), exporting::kWorkbooksContext, suffix);
  const QString proposed =
      QString::fromStdString(exporting::ExportFileName(window.workspace().saveFileName().toStdString(), translated));
  const QString chosen = dialogs.chooseExportFile(&window, proposed, kind);
  if (chosen.isEmpty()) return;
  if (RefuseSessionFile(&window, chosen, window.openSessionFile(), dialogs.reportError)) return;
  try {
    write(fs::path(QFile::encodeName(chosen).toStdString()));
  } catch (const std::exception& e) {
    // The core writes through a temporary file: nothing was left behind.
    dialogs.reportError(&window, language::ErrorText(e));
    return;
  }
  window.ShowStatus(finished, picture::kDone, kFinishedSeconds);
}

}  // namespace

void MainWindow::ExportTimesMenuClick() {
  const DecodedImage& decoded = workspace_.document().decoded();
  if (decoded.SessionCount == 0) return;
  RunExport(*this, dialogs_, exporting::kTimesSuffix,
            [&](const fs::path& path) {
              exporting::ExportTimes(decoded, path, exporting::TranslatedTimesTexts(language::CoreTranslator()));
            });
}

// The drivers and tracks exports read only the grids, but like the times
// export they do nothing while no session is decoded.
void MainWindow::DriversMenuClick() {
  if (workspace_.document().decoded().SessionCount == 0) return;
  const auto entries = EntriesShown(workspace_, upload::NameList::Drivers);
  RunExport(*this, dialogs_, exporting::kDriversSuffix, [&](const fs::path& path) {
    exporting::ExportNameList(entries, exporting::NameList::Drivers, path,
                              exporting::DriverListTexts(language::CoreTranslator()));
  });
}

void MainWindow::TrackMenuClick() {
  if (workspace_.document().decoded().SessionCount == 0) return;
  const auto entries = EntriesShown(workspace_, upload::NameList::Tracks);
  RunExport(*this, dialogs_, exporting::kTracksSuffix, [&](const fs::path& path) {
    exporting::ExportNameList(entries, exporting::NameList::Tracks, path,
                              exporting::TrackListTexts(language::CoreTranslator()));
  });
}

// Every lap of every recorded session, for spreadsheets and scripts.
void MainWindow::ExportCsvMenuClick() {
  const DecodedImage& decoded = workspace_.document().decoded();
  if (RecordedSlots(decoded).empty()) {
    ShowStatus(tr("No recorded session: nothing exported"), picture::kWrongFile, kFinishedSeconds);
    return;
  }
  RunExport(
      *this, dialogs_, exporting::kLapsCsvSuffix, [&](const fs::path& path) { analysis::WriteLapsCsv(decoded, path); },
      ExportKind::Csv, tr("Finished exporting the laps as CSV"));
}

}  // namespace pitdesk::app
