// The main window's side of the season library: its commands, the import
// after each load, File > Import into Library... and a stored session shown
// as if its image were loaded.
#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QMdiArea>
#include <QMenu>

#include "app/platform/app_info.h"
#include "app/looks/command_icons.h"
#include "app/timer/device_messages.h"
#include "app/library/library_import.h"
#include "app/library/library_store.h"
#include "app/library/library_window.h"
#include "app/windows/main_window.h"
#include "app/windows/split_times_window.h"
#include "app/looks/status_icons.h"
#include "language/core_translator.h"
#include "library/import_policy.h"

namespace pitdesk::app {
namespace {

constexpr quint16 kLibraryMessageSeconds = 5;

QAction* NamedAction(QObject* parent, const QString& name, const QIcon& icon = {}) {
  auto* action = new QAction(icon, QString(), parent);  // the text comes from retranslateLibrary
  action->setObjectName(name);
  return action;
}

// "2024-05-01 10:00 MONZA (Orvane 4711, session 3)": what the session has of them.
QString Describe(const library::SessionRow& r) {
  QStringList parts;
  if (r.date) parts << QString::fromStdString(*r.date);
  if (r.time) parts << QString::fromStdString(r.time->substr(0, 5));
  if (!r.track.empty()) parts << QString::fromStdString(r.track);
  return MainWindow::tr("%1 (%2 %3, session %4)")
      .arg(parts.join(' '), QString::fromUtf8(ModelName(r.model)))
      .arg(r.serial)
      .arg(r.slot)
      .trimmed();
}

QString CountsText(const library::ImportCounts& counts) {
  if (counts.added == 0 && counts.alreadyThere == 0)
    return MainWindow::tr("No recorded session to store in the library");
  return MainWindow::tr("Sessions added to the library: %1; already there: %2")
      .arg(counts.added)
      .arg(counts.alreadyThere);
}

library::ImageOrigin ImageOriginOf(LoadOrigin origin) {
  switch (origin) {
    case LoadOrigin::File: return library::ImageOrigin::File;
    case LoadOrigin::Received: return library::ImageOrigin::Received;
    case LoadOrigin::PartlyReceived: break;
  }
  return library::ImageOrigin::PartlyReceived;
}

// Said once, after the open that made a new library file: where it is.
QString NewLibraryNote(LibraryStore& store) {
  if (!store.takeNewLibraryNote()) return {};
  return MainWindow::tr("A new library was started: <B>%1</B>").arg(store.path().toHtmlEscaped());
}

// Several statements on one status line. The line is rich text, where
// blanks alone would run the statements together.
QString Statements(const QStringList& parts) {
  QStringList said;
  for (const QString& part : parts)
    if (!part.isEmpty()) said << part;
  return said.join(QStringLiteral(" &mdash; "));
}

}  // namespace

void MainWindow::createLibraryCommands() {
  libraryStore_ = new LibraryStore(paths_.libraryFile, settings_.libraryUrl, this);
  connect(libraryStore_, &LibraryStore::locationChanged, this, &MainWindow::libraryLocationChanged);
  connect(libraryStore_, &LibraryStore::openFailed, this,
          [this](const QString& message) { dialogs_.reportError(this, message); });

  Commands& c = commands_;
  c.importIntoLibrary = NamedAction(this, "ImportLibraryMenu");
  c.autoImport = NamedAction(this, "AutoImportMenu");
  c.autoImport->setCheckable(true);
  c.autoImport->setChecked(settings_.autoImport);
  c.library = NamedAction(this, "LibraryMenu", CommandIcon(CommandPicture::Sessions));
  connect(c.importIntoLibrary, &QAction::triggered, this, &MainWindow::ImportIntoLibraryClick);
  connect(c.autoImport, &QAction::toggled, this, [this](bool on) { settings_.autoImport = on; });
  connect(c.library, &QAction::triggered, this, &MainWindow::LibraryMenuClick);

  // File: a group of their own above Exit; View: before the Toolbox.
  const QList<QAction*> file = fileMenu_->actions();
  QAction* aboveExit = file.at(file.indexOf(c.exit) - 1);
  fileMenu_->insertAction(aboveExit, c.importIntoLibrary);
  fileMenu_->insertAction(aboveExit, c.autoImport);
  fileMenu_->insertSeparator(c.importIntoLibrary);
  viewMenu_->insertAction(c.toolbox, c.library);
}

void MainWindow::retranslateLibrary() {
  commands_.importIntoLibrary->setText(tr("Import into &Library..."));
  commands_.autoImport->setText(tr("Import into Library A&utomatically"));
  commands_.library->setText(tr("L&ibrary"));
  const auto id = workspace_.librarySession();
  if (id && workspace_.librarySessionLibrary() == libraryStore_->server()) {  // its title in the new language
    try {
      if (library::Library* library = libraryStore_->existing())
        if (const auto rows = library->list({.id = *id}); !rows.empty()) showLibraryTitle(rows.front());
    } catch (const library::LibraryError&) {
      // the title stays as it was: the session is still on view
    }
  }
}

void MainWindow::showLibraryTitle(const library::SessionRow& row) {
  setWindowTitle(kAppTitle + " - " + tr("Library: %1").arg(Describe(row)));
}

// --- the Library window

LibraryWindow& MainWindow::libraryWindowCreated() {
  if (!libraryWindow_) {
    libraryWindow_ = new LibraryWindow(*libraryStore_);
    mdiArea_->addSubWindow(libraryWindow_, libraryWindow_->windowFlags());
    libraryWindow_->setAttribute(Qt::WA_DeleteOnClose, false);
    libraryWindow_->hide();
    connect(libraryWindow_, &LibraryWindow::openSessionRequested, this, &MainWindow::openLibrarySession);
  }
  return *libraryWindow_;
}

void MainWindow::LibraryMenuClick() {
  showInWorkspace(libraryWindowCreated(), settings_.libraryWindow);  // reads the library, opened now when it was not
  if (const QString note = NewLibraryNote(*libraryStore_); !note.isEmpty())
    ShowStatus(note, picture::kDone, kLibraryMessageSeconds);
}

// --- importing

void MainWindow::importLoadedImage(LoadOrigin origin, const QString& path) {
  const std::optional<library::ImportSource> source = library::ImportSourceFor(
      ImageOriginOf(origin), QFile::encodeName(path).toStdString(),
      QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString());
  if (!source || !settings_.autoImport) return;
  // After a receive the library's word follows the transfer's, which it
  // would otherwise replace.
  const QString before =
      origin == LoadOrigin::Received ? DeviceMessageText(device::MakeMessage(device::DeviceMessage::TransferComplete))
                                     : QString();
  if (!libraryStore_->library()) {
    ShowStatus(Statements({before, tr("Not stored in the library: it cannot be opened")}), picture::kWrongFile,
               kLibraryMessageSeconds);
    return;
  }
  try {
    const library::ImportCounts counts =
        libraryStore_->import(workspace_.document().image(), workspace_.document().decoded(), *source);
    ShowStatus(Statements({before, CountsText(counts), NewLibraryNote(*libraryStore_)}), picture::kDone,
               kLibraryMessageSeconds);
  } catch (const library::LibraryError& e) {
    // The image stays loaded: only the library missed it.
    ShowStatus(Statements({before, tr("Not stored in the library: %1")
                                       .arg(language::ErrorText(e).toHtmlEscaped())}),
               picture::kWrongFile, kLibraryMessageSeconds);
  }
}

void MainWindow::ImportIntoLibraryClick() {
  const QStringList files = dialogs_.chooseImportFiles(this);
  if (files.isEmpty()) return;
  library::Library* library = libraryStore_->library();
  if (!library) {
    ShowStatus(tr("Nothing was imported: the library cannot be opened"), picture::kWrongFile, kLibraryMessageSeconds);
    return;
  }
  const LibraryImportOutcome outcome = LibraryFileImport::run(*library, files, this);
  if (outcome.cancelled) {
    ShowStatus(tr("Import into the library cancelled: nothing was stored"), picture::kWrongFile, kLibraryMessageSeconds);
    return;
  }
  libraryStore_->announceAdded(outcome.counts.added);  // a server keeps the files before a failure
  if (!outcome.error.isEmpty()) {
    const QString stopped = tr("The import into the library stopped: %1").arg(outcome.notStored);
    ShowStatus(stopped.toHtmlEscaped(), picture::kWrongFile, kLibraryMessageSeconds);
    dialogs_.reportError(this, stopped + "\n" + outcome.error);
    return;
  }
  ShowStatus(Statements({CountsText(outcome.counts), NewLibraryNote(*libraryStore_)}), picture::kDone,
             kLibraryMessageSeconds);
}

// --- a stored session on view

void MainWindow::openLibrarySession(qint64 id) {
  library::Library* library = libraryStore_->existing();
  if (!library) {
    ShowStatus(tr("The library cannot be opened"), picture::kWrongFile, kLibraryMessageSeconds);
    return;
  }
  std::vector<library::SessionRow> rows;
  std::optional<std::string> image;
  try {
    rows = library->list({.id = id});
    image = library->sessionImage(id);
  } catch (const library::LibraryError& e) {
    dialogs_.reportError(this, language::ErrorText(e));
    return;
  }
  if (rows.empty() || !image) {
    ShowStatus(tr("That session is no longer in the library"), picture::kWrongFile, kLibraryMessageSeconds);
    return;
  }
  if (!askAboutUnsavedEdits(DropReason::Replace)) return;
  ++loadGeneration_;  // a load still waiting gives way
  TimerDocument loaded;
  if (loaded.loadBytes(*image).status != LoadStatus::Loaded) {
    // The library made an image the program cannot read: the open session
    // stays as it was.
    ShowStatus(tr("That session cannot be shown"), picture::kWrongFile, kLibraryMessageSeconds);
    return;
  }
  // Named after its id for the exports and reports; read-only: Save and the uploads stay off.
  workspace_.adoptLibrarySession(std::move(loaded), id, libraryStore_->server());
  const library::SessionRow& row = rows.front();
  EnableMenu();
  showDecodedImage();
  if (splitTimes_) {
    splitTimes_->selectSession(row.slot);
    mdiArea_->setActiveSubWindow(splitTimes_);
  }
  showLibraryTitle(row);
  ShowStatus(tr("<B>%1</B> from the library is shown, read-only: Save and writing to the timer are off until a file "
                "is opened or received")
                 .arg(Describe(row).toHtmlEscaped()),
             picture::kDone, 2 * kLibraryMessageSeconds);
}

bool MainWindow::refuseSaveOfLibrarySession() {
  if (!workspace_.librarySession()) return false;
  ShowStatus(tr("A session from the library is shown: it is not saved as a timer's file"), picture::kWrongFile,
             kLibraryMessageSeconds);
  return true;
}

void MainWindow::libraryLocationChanged() {
  settings_.libraryUrl = libraryStore_->server();
  if (!workspace_.librarySession() || workspace_.librarySessionLibrary() == libraryStore_->server()) return;
  // Typed rows are the only work a library session can hold; kept on Cancel,
  // with the session on view, read-only as before.
  if (!askAboutUnsavedEdits(DropReason::Replace)) return;
  ++loadGeneration_;  // a load still waiting gives way
  TimerDocument empty;
  empty.setDeviceModel(workspace_.document().deviceModel());  // the views show that model's empty tables
  workspace_.adoptDocument(std::move(empty));                  // the library session ends with it
  workspace_.resetSaveFileName();
  resetTitle();
  showDecodedImage();
  workspace_.setDataOnView(false);
  updateCommands();
  ShowStatus(tr("The session from the library is no longer shown: that library is not the open one now"),
             picture::kDone, kLibraryMessageSeconds);
}

}  // namespace pitdesk::app
