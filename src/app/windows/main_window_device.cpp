// The main window's side of the timer link: the one-second poll, the
// transfer commands that follow an attached timer, the receive, and how the
// timer controller's jobs show.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>

#include "app/timer/device_connection.h"
#include "app/timer/device_messages.h"
#include "app/timer/timer_controller.h"
#include "app/windows/main_window.h"
#include "app/windows/navigation_panel.h"
#include "app/timer/simulated_timer_menu.h"
#include "app/looks/status_icons.h"

namespace pitdesk::app {

namespace {

void ShowDeviceMessage(MainWindow& w, const device::StatusMessage& m) {
  w.ShowStatus(DeviceMessageText(m), m.picture, quint16(m.seconds));
}

}  // namespace

void MainWindow::attachDevice(std::unique_ptr<DeviceConnection> device) {
  if (timer_ || !device) return;
  timer_ = new TimerController(std::move(device), Timer1Sec_, this);
  connect(&timer_->connection(), &DeviceConnection::notice, this,
          [this](const device::StatusMessage& m) { ShowDeviceMessage(*this, m); });
  connect(commands_.receive, &QAction::triggered, this, &MainWindow::OrvaneBtnClick);
  connect(timer_, &TimerController::presenceChanged, this, &MainWindow::applyPollOutcome);
  // One exchange at a time: the transfer commands are locked out until the
  // job has ended, while the window stays responsive.
  connect(timer_, &TimerController::started, this, &MainWindow::updateCommands);
  connect(timer_, &TimerController::linkOpened, this, &MainWindow::showLinkOpened);
  connect(timer_, &TimerController::begun, this, [this] {
    if (uploadBegun_) uploadBegun_();
  });
  connect(timer_, &TimerController::status, this,
          [this](const device::StatusMessage& m) { ShowDeviceMessage(*this, m); });
  connect(timer_, &TimerController::progress, this, &MainWindow::showTimerProgress);
  connect(timer_, &TimerController::finished, this, &MainWindow::timerJobEnded);
  connect(timer_, &TimerController::failed, this, &MainWindow::timerJobEnded);
  connect(timer_, &TimerController::cancelled, this, [this] {
    // The window is closing: nothing is loaded or shown any more.
    Progress_->hide();
    byteCountPanel_->clear();
    afterReceive_ = nullptr;
    uploadBegun_ = nullptr;
  });
  if (device::SimulatedTimer* timer = timer_->connection().simulatedTimer()) {
    auto* menu = new SimulatedTimerMenu(*timer, *timer_, this);
    // Right after the Transfer menu.
    const QList<QAction*> bar = menuBar()->actions();
    const qsizetype at = bar.indexOf(TransferMenu_->menuAction());
    menuBar()->insertMenu(at >= 0 && at + 1 < bar.size() ? bar[at + 1] : nullptr, menu);
  }
}

DeviceConnection* MainWindow::device() const { return timer_ ? &timer_->connection() : nullptr; }

void MainWindow::Timer1SecTimer() {
  // No timer link; while a receive or an upload holds it the poll is stopped.
  if (timer_) timer_->poll();
}

void MainWindow::applyPollOutcome(const device::PollOutcome& outcome) {
  switch (outcome.change) {
    case device::PollChange::None:
      break;
    case device::PollChange::Attached:
      workspace_.document().setDeviceModel(outcome.model);
      updateCommands();
      ShowDeviceMessage(*this, *outcome.message);
      break;
    case device::PollChange::Removed:
      updateCommands();
      ShowDeviceMessage(*this, *outcome.message);
      resetTitle();
      DisableMenu();
      break;
  }
}

void MainWindow::OrvaneBtnClick() {
  // What the timer sends replaces the open session.
  if (askAboutUnsavedEdits(DropReason::Replace)) startReceive();
}

bool MainWindow::startReceive() {
  // The attached timer's identification, asked by the receive itself,
  // decides the data phase.
  return timer_ && timer_->receive({DeviceModel::None, QFile::encodeName(paths_.receivedFile).toStdString()}) !=
                       TimerRequest::Refused;
}

void MainWindow::showLinkOpened(TimerJob job) {
  if (job == TimerJob::Upload && uploadFeedback_ == UploadFeedback::Quiet) return;
  Progress_->setValue(0);
  Progress_->show();
}

void MainWindow::showTimerProgress(TimerJob job, quint32 done, quint32 total) {
  if (job == TimerJob::Upload && uploadFeedback_ == UploadFeedback::Quiet) return;
  // More data than the model's image gives values above 100; the bar stays full.
  Progress_->setValue(std::min(ProgressPercent(done, total), Progress_->maximum()));
  if (job == TimerJob::Receive) byteCountPanel_->setText(ByteCountText(done));
}

void MainWindow::timerJobEnded(TimerJob job, const TimerResult& result) {
  Progress_->hide();
  byteCountPanel_->clear();
  if (job == TimerJob::Receive)
    receiveEnded(result);
  else
    uploadEnded(result);
}

void MainWindow::receiveEnded(const TimerResult& result) {
  // Its messages came while it ran; a request dropped before it started
  // brought nothing.
  if (const device::ReceiveResult* received = result.received()) {
    if (const auto file = device::FileToLoad(*received, QFile::encodeName(paths_.receivedFile).toStdString())) {
      const bool whole = received->status == device::ReceiveStatus::Received;
      // What the timer sent replaces the open session only when it loads; a
      // cut-off transfer's partial file rarely does.
      const bool loaded = LoadSessionFile(QFile::decodeName(file->c_str()),
                                          whole ? LoadOrigin::Received : LoadOrigin::PartlyReceived);
      if (loaded) {
        workspace_.resetSaveFileName();
        workspace_.setImageFromDevice(true);
        EnableMenu();
      }
      // A transfer that was cut off: its message, naming the partial file and
      // the log, stays the last word, after the load's own verdict.
      if (received->finalMessage) {
        QString text = DeviceMessageText(*received->finalMessage);
        if (!loaded) text = tr("Wrong file!") + "  " + text;
        ShowStatus(text, received->finalMessage->picture, quint16(received->finalMessage->seconds));
      }
    }
  }
  updateCommands();
  finishReceive();
}

void MainWindow::finishReceive() {
  // Owner and Logo go on whatever the receive brought.
  if (auto then = std::exchange(afterReceive_, nullptr)) then();
}

}  // namespace pitdesk::app
