// The main window's side of the uploads: the Drivers and Tracks "&Update"
// buttons, Tools > Owner and Tools > Logo, and the changes the image then
// holds that no file has yet.
#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QProgressBar>

#include "app/timer/device_messages.h"
#include "app/timer/timer_controller.h"
#include "app/dialogs/logo_dialog.h"
#include "app/windows/main_window.h"
#include "app/windows/navigation_panel.h"
#include "app/dialogs/owner_dialog.h"
#include "app/looks/status_icons.h"
#include "language/core_translator.h"
#include "upload/logo.h"
#include "upload/owner.h"

namespace pitdesk::app {

void MainWindow::attachTimerDialogs(LogoDialog* logo, OwnerDialog* owner) {
  logo_ = logo;
  owner_ = owner;
  connect(commands_.logo, &QAction::triggered, this, &MainWindow::LogoMenuClick);
  connect(commands_.owner, &QAction::triggered, this, &MainWindow::OwnerMenuClick);
}

// --- Drivers and Tracks

void MainWindow::UpdateDriversBtnClick() { updateNameList(upload::NameList::Drivers); }
void MainWindow::UpdateTracksBtnClick() { updateNameList(upload::NameList::Tracks); }

bool MainWindow::writeNameList(upload::NameList list) {
  try {
    // Sorted by name first; the grid shows the sorted order from now on.
    workspace_.writeNameList(list);
  } catch (const upload::EditError& e) {
    dialogs_.reportError(this, language::ErrorText(e));  // the image is as it was
    return false;
  }
  return true;
}

void MainWindow::updateNameList(upload::NameList list) {
  const bool drivers = list == upload::NameList::Drivers;
  navigation_->setUpdateButtonEnabled(list, false);
  const bool written = writeNameList(list);
  // Without a timer the change stays in the image, for a later save.
  if (!written || !transferCommandsEnabled()) {
    updateCommands();
    return;
  }
  sendBlocks(upload::SegmentsOf(list), drivers ? UploadFeedback::ProgressAndDone : UploadFeedback::Quiet);
}

// --- Owner and Logo

void MainWindow::OwnerMenuClick() {
  receiveFirst([this] { showOwnerDialog(); });
}

void MainWindow::LogoMenuClick() {
  receiveFirst([this] { showLogoDialog(); });
}

void MainWindow::receiveFirst(std::function<void()> then) {
  // Nothing received from the timer in this run: the dialog shows what the
  // timer holds, so it is received first, whatever comes of it. That
  // receive replaces the open session: the user keeps it with Cancel.
  if (workspace_.imageFromDevice()) {
    then();
    return;
  }
  if (!askAboutUnsavedEdits(DropReason::Replace)) return;
  if (!startReceive()) {
    then();
    return;
  }
  afterReceive_ = std::move(then);
}

// OK puts the change into the image whatever happens next; without an
// image the user is told why nothing changed, and without a timer (pulled
// out while the dialog was open) the change waits for a later save, as the
// "&Update" buttons do.
void MainWindow::showOwnerDialog() {
  if (!owner_) return;
  TimerDocument& document = workspace_.document();
  owner_->fillFrom(document);
  if (dialogs_.runModal(*owner_) != QDialog::Accepted) return;
  const DeviceModel model = document.imageModel();
  owner_->setUpperCase(model == DeviceModel::Orvane);
  try {
    upload::ApplyOwner(document, owner_->name().toStdString());
  } catch (const upload::EditError& e) {
    dialogs_.reportError(this, language::ErrorText(e));
    return;
  }
  workspace_.markImageEdited();
  navigation_->showInfoCaption(InfoItem::Owner, document.decoded().captions[InfoItem::Owner]);
  if (transferCommandsEnabled()) sendBlocks({upload::OwnerSegment(model)}, UploadFeedback::Quiet);
}

void MainWindow::showLogoDialog() {
  if (!logo_) return;
  logo_->sessionFile = openSessionFile();
  TimerDocument& document = workspace_.document();
  logo_->showLogoOf(document.image(), document.imageModel());
  if (dialogs_.runModal(*logo_) != QDialog::Accepted) return;
  try {
    upload::ApplyLogo(document, logo_->picture());
  } catch (const upload::EditError& e) {
    dialogs_.reportError(this, language::ErrorText(e));
    return;
  }
  workspace_.markImageEdited();
  if (!transferCommandsEnabled()) return;
  const auto geometry = upload::LogoGeometryOf(document.imageModel());
  const int width = geometry->width;
  sendBlocks({geometry->segment()}, UploadFeedback::Quiet, [this, width] { logo_->setControlWidth(width); });
}

// --- the exchange

void MainWindow::sendBlocks(std::vector<upload::Segment> segments, UploadFeedback feedback,
                            std::function<void()> begun) {
  // An upload that meets the poll's tick follows it, as a receive does.
  if (!timer_ || timer_->upload(workspace_.document().image(), std::move(segments)) == TimerRequest::Refused) {
    ShowStatus(tr("The timer is busy; nothing was sent. Try again in a moment."), picture::kUnplugged, 5);
    updateCommands();
    return;
  }
  uploadFeedback_ = feedback;
  uploadBegun_ = std::move(begun);
}

void MainWindow::uploadEnded(const TimerResult& result) {
  uploadBegun_ = nullptr;
  if (result.end == TimerEnd::Done) {
    if (uploadFeedback_ == UploadFeedback::ProgressAndDone) ShowStatus(tr("Transfer complete"), picture::kDone, 5);
  } else if (const auto& m = result.message) {
    // Refused (another model on the cable, no link) or cut off: the timer
    // may hold part of the change, which is never passed over.
    ShowStatus(DeviceMessageText(*m), m->picture, quint16(m->seconds));
  }
  updateCommands();
}

// --- changes no file holds yet

bool MainWindow::askAboutUnsavedEdits(DropReason reason) {
  if (!workspace_.hasUnsavedEdits()) return true;
  QStringList what;
  if (workspace_.nameListEdited(upload::NameList::Drivers))
    what << tr("the Drivers list holds changes not yet written with Update");
  if (workspace_.nameListEdited(upload::NameList::Tracks))
    what << tr("the Tracks list holds changes not yet written with Update");
  if (workspace_.imageEdited()) what << tr("the timer's settings were changed since the last save");
  const QString ask = reason == DropReason::Close ? tr("Save the changes before closing?\n%1.")
                                                  : tr("Save the changes before another session replaces them?\n%1.");
  switch (dialogs_.askUnsaved(this, ask.arg(what.join(QStringLiteral(";\n"))))) {
    case UnsavedChoice::Discard:
      return true;
    case UnsavedChoice::Cancel:
      return false;
    case UnsavedChoice::Save:
      break;
  }
  SaveBtnClick();
  return !workspace_.hasUnsavedEdits();  // cleared by a save that wrote the file
}

bool MainWindow::writeTypedRows() {
  for (upload::NameList list : {upload::NameList::Drivers, upload::NameList::Tracks})
    if (workspace_.nameListEdited(list) && !writeNameList(list)) return false;
  return true;
}

}  // namespace pitdesk::app
