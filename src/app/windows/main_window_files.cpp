// The main window's file commands, the recent-file menu, the status line and
// the views that follow a loaded image.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

#include "app/platform/app_info.h"
#include "app/windows/main_window.h"
#include "app/windows/navigation_panel.h"
#include "app/windows/split_times_window.h"
#include "app/looks/status_icons.h"
#include "app/windows/status_line.h"
#include "app/windows/summary_popup.h"
#include "language/core_translator.h"

namespace pitdesk::app {
namespace {

// The one local file a drag carries; empty for anything else (several
// files, a folder, text, a web address).
QString DraggedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().front();
  if (!url.isLocalFile()) return {};
  const QString path = url.toLocalFile();
  return QFileInfo(path).isFile() ? path : QString();
}

struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Keeps the wait cursor and the progress bar up for the length of a load,
// whichever way it ends.
class LoadIndicator {
 public:
  explicit LoadIndicator(QProgressBar& progress) : progress_(progress) {
    progress_.setValue(0);
    progress_.show();
  }
  ~LoadIndicator() {
    progress_.hide();
    progress_.setMaximum(100);
  }
  void report(std::size_t done, std::size_t total) {
    progress_.setMaximum(int(total));
    progress_.setValue(int(done));
    progress_.repaint();
  }

 private:
  WaitCursor wait_;
  QProgressBar& progress_;
};

}  // namespace

// --- File > Open, Save, Save As

void MainWindow::OpenBtnClick() {
  QApplication::processEvents();
  const QString path = dialogs_.chooseOpenFile(this);
  if (path.isEmpty()) return;
  QApplication::processEvents();
  openSessionFile(path);
}

bool MainWindow::openSessionFile(const QString& path) {
  if (!askAboutUnsavedEdits(DropReason::Replace)) return false;
  AddToHistory(path);  // before the load: a wrong file is still listed
  if (LoadSessionFile(path)) workspace_.setSaveFileName(path);
  return true;
}

void MainWindow::openFromCommandLine(const QString& path) { openSessionFile(QFileInfo(path).absoluteFilePath()); }

void MainWindow::openFromOtherStart(const QString& path) {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  if (!path.isEmpty()) openFromCommandLine(path);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString path = DraggedFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  openFromCommandLine(path);
}

void MainWindow::SaveBtnClick() {
  if (refuseSaveOfLibrarySession()) return;
  if (workspace_.unnamed())
    SaveAsBtnClick();
  else
    SaveSessionFile(workspace_.saveFileName());
}

void MainWindow::SaveAsBtnClick() {
  if (refuseSaveOfLibrarySession()) return;
  if (!workspace_.document().holdsImage()) {
    SaveSessionFile(workspace_.saveFileName());  // refuses, and tells the user why
    return;
  }
  const QString path = dialogs_.chooseSaveFile(this, workspace_.saveFileName());
  if (path.isEmpty()) return;
  if (!SaveSessionFile(path)) return;
  workspace_.setSaveFileName(path);
  AddToHistory(path);
}

bool MainWindow::SaveSessionFile(const QString& path) {
  // Rows typed in the grids are part of what is saved, whether File > Save
  // or the Save of the question about unsaved changes writes the file.
  const TimerDocument& document = workspace_.document();
  if (document.holdsImage() && !writeTypedRows()) return false;
  // Without an image (nothing loaded yet) the core refuses to write and
  // says why.
  if (document.holdsImage()) setTitleFor(path);
  try {
    const WaitCursor wait;
    document.save(QFile::encodeName(path).toStdString());
  } catch (const SaveError& e) {
    dialogs_.reportError(this, language::ErrorText(e));
    return false;
  }
  workspace_.markSaved();  // the file holds every change now
  return true;
}

bool MainWindow::LoadSessionFile(const QString& path, LoadOrigin origin) {
  // Pending events may start another load; the newest request wins.
  const int generation = ++loadGeneration_;
  QApplication::processEvents();
  if (generation != loadGeneration_ || path.isEmpty()) return false;

  // Read aside: only a file that loads takes the open session's place.
  TimerDocument loaded;
  LoadResult result;
  {
    LoadIndicator indicator(*Progress_);
    result = loaded.load(QFile::encodeName(path).toStdString(),
                         [&](std::size_t done, std::size_t total) { indicator.report(done, total); });
  }
  switch (result.status) {
    case LoadStatus::Loaded:
      workspace_.adoptDocument(std::move(loaded));  // and a library session on view ends
      setTitleFor(path);
      EnableMenu();
      showDecodedImage();
      importLoadedImage(origin, path);
      return true;
    case LoadStatus::WrongSize:
    case LoadStatus::NoSignature:
      // The open session, its title and its changes stay as they were.
      ShowStatus(tr("Wrong file!"), picture::kWrongFile, 5);
      return false;
    case LoadStatus::FileError:
      ShowStatus(tr("Could not read <B>%1</B>: %2")
                     .arg(QFileInfo(path).fileName().toHtmlEscaped(),
                          QString::fromStdString(result.error).toHtmlEscaped()),
                 picture::kWrongFile, 5);
      return false;
  }
  return false;
}

void MainWindow::setTitleFor(const QString& path) { setWindowTitle(kAppTitle + " - " + path); }

void MainWindow::resetTitle() { setWindowTitle(kAppTitle); }

// --- recent files

void MainWindow::AddToHistory(const QString& path) {
  history_.AddToHistory(path);
  rebuildHistoryMenu();
}

void MainWindow::HistListClick(int position) {
  if (position < 0 || position >= history_.entries().size()) return;
  const QString path = history_.entries().at(position);  // a copy: the list changes
  openSessionFile(path);
}

void MainWindow::rebuildHistoryMenu() {
  // The clicked entry may be among the old ones: let it finish its signal.
  for (QAction* a : historyActions_) {
    fileMenu_->removeAction(a);
    a->deleteLater();
  }
  historyActions_.clear();
  const QStringList& entries = history_.entries();
  for (int i = 0; i < entries.size(); ++i) {
    QString name = QFileInfo(entries[i]).fileName();
    name.replace('&', "&&");
    auto* action = new QAction(QString("&%1 %2").arg(i + 1).arg(name), fileMenu_);
    action->setObjectName(QString("HistList%1").arg(i + 1));
    action->setToolTip(entries[i]);  // no status tip: it would cover the status bar's panels
    connect(action, &QAction::triggered, this, [this, i] { HistListClick(i); });
    fileMenu_->addAction(action);
    historyActions_ << action;
  }
  historySeparator_->setVisible(!entries.isEmpty());
}

// --- status line and command availability

void MainWindow::ShowStatus(const QString& message, int picture, quint16 seconds) {
  statusLine_->ShowStatus(message, picture, seconds);
}

void MainWindow::EnableMenu() {
  workspace_.setDataOnView(true);
  updateCommands();
  const DeviceModel model = workspace_.document().deviceModel();
  if (model == DeviceModel::None) return;
  navigation_->showModelView(model);
  if (splitTimes_) splitTimes_->setTyreGridVisible(model == DeviceModel::Orvane);
}

void MainWindow::DisableMenu() {
  if (workspace_.imageFromDevice() || workspace_.hasUnsavedEdits()) return;
  workspace_.setDataOnView(false);
  updateCommands();
}

void MainWindow::showDecodedImage() {
  const TimerDocument& document = workspace_.document();
  const DeviceModel model = document.deviceModel();
  if (model == DeviceModel::None) return;  // nothing was decoded: the views stay
  navigation_->showDecoded(document.decoded());
  if (splitTimes_) splitTimes_->setSessionRange(SessionRange(document.decoded(), model));
}

// --- session entries and the split-times window

void MainWindow::NavBarLinkClick(int slot) {
  const DecodedImage& decoded = workspace_.document().decoded();
  if (decoded.SessionCount == 0 || slot < 1 || slot > kMaxSlots) return;
  // Entries are matched by their slot, so a gap between recorded slots
  // neither hides a session nor shows the wrong one.
  if (!summaryPopup_->showSession(workspace_.document(), slot)) return;
  if (splitTimes_) splitTimes_->selectSession(slot);
}

void MainWindow::SplitTimesMenuClick() {
  if (!splitTimes_) return;
  splitTimes_->showNormal();
  splitTimes_->raise();
}

}  // namespace pitdesk::app
