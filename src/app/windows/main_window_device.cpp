// The main window's side of the timer link: the one-second poll, the
// transfer commands that follow an attached timer, and the receive.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>

#include "app/timer/device_connection.h"
#include "app/timer/device_messages.h"
#include "app/timer/device_receive.h"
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
  if (device_ || !device) return;
  device_ = device.release();
  device_->setParent(this);
  connect(device_, &DeviceConnection::notice, this,
          [this](const device::StatusMessage& m) { ShowDeviceMessage(*this, m); });
  connect(commands_.receive, &QAction::triggered, this, &MainWindow::OrvaneBtnClick);
  connect(device_, &DeviceConnection::polled, this, &MainWindow::applyPollOutcome);
  if (device::SimulatedTimer* timer = device_->simulatedTimer()) {
    auto* menu = new SimulatedTimerMenu(*timer, *device_, this);
    // Right after the Transfer menu.
    const QList<QAction*> bar = menuBar()->actions();
    const qsizetype at = bar.indexOf(TransferMenu_->menuAction());
    menuBar()->insertMenu(at >= 0 && at + 1 < bar.size() ? bar[at + 1] : nullptr, menu);
  }
}

void MainWindow::Timer1SecTimer() {
  // No timer link, or a receive holds it (the poll is stopped then anyway).
  if (!device_ || device_->exchangeRunning()) return;
  device_->startTick();  // a tick still under way is left to finish
}

void MainWindow::applyPollOutcome(const device::PollOutcome& outcome) {
  switch (outcome.change) {
    case device::PollChange::None:
      break;
    case device::PollChange::Attached:
      workspace_.document().setDeviceModel(outcome.model);
      setTransferCommandsEnabled(true);
      ShowDeviceMessage(*this, *outcome.message);
      break;
    case device::PollChange::Removed:
      setTransferCommandsEnabled(false);
      ShowDeviceMessage(*this, *outcome.message);
      resetTitle();
      DisableMenu();
      break;
  }
  if (receiveRequested_) {
    receiveRequested_ = false;
    if (!transferCommandsEnabled() || !startReceive()) finishReceive();
  }
  sendRequestedUpload();
}

void MainWindow::OrvaneBtnClick() {
  // What the timer sends replaces the open session.
  if (askAboutUnsavedEdits(DropReason::Replace)) startReceive();
}

bool MainWindow::startReceive() {
  if (!device_) return false;
  if (device_->tickRunning()) {
    // The poll's worker has the link for a moment (a clock set holds the
    // exchange lock); the receive follows its tick.
    receiveRequested_ = true;
    return true;
  }
  if (device_->exchangeRunning()) return false;
  Timer1Sec_.stop();
  // The attached timer's identification, asked by the receive itself,
  // decides the data phase.
  ReceiveRun* run = device_->prepareReceive({DeviceModel::None, QFile::encodeName(paths_.receivedFile).toStdString()});
  if (!run) {
    Timer1Sec_.start();
    return false;
  }
  // One exchange at a time: the transfer commands are locked out until the
  // receive has ended, while the window stays responsive.
  setTransferCommandsEnabled(false);

  connect(run, &ReceiveRun::status, this, [this](const device::StatusMessage& m) { ShowDeviceMessage(*this, m); });
  connect(run, &ReceiveRun::progress, this, [this](int percent) {
    // More data than the model's image gives values above 100; the bar stays full.
    Progress_->setValue(std::min(percent, Progress_->maximum()));
    Progress_->show();
  });
  connect(run, &ReceiveRun::progressHidden, Progress_, &QWidget::hide);
  connect(run, &ReceiveRun::byteCount, this,
          [this](quint32 total) { byteCountPanel_->setText(ByteCountText(total)); });
  connect(run, &ReceiveRun::byteCountCleared, byteCountPanel_, &QLabel::clear);
  const std::filesystem::path output = run->options().output;
  connect(run, &ReceiveRun::finished, this, [this, output](const device::ReceiveResult& result) {
    if (result.status == device::ReceiveStatus::Cancelled) return;  // the window is closing
    if (const auto file = device::FileToLoad(result, output)) {
      const bool whole = result.status == device::ReceiveStatus::Received;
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
      if (result.finalMessage) {
        QString text = DeviceMessageText(*result.finalMessage);
        if (!loaded) text = tr("Wrong file!") + "  " + text;
        ShowStatus(text, result.finalMessage->picture, quint16(result.finalMessage->seconds));
      }
    }
    setTransferCommandsEnabled(device_->timerHandled());
    Timer1Sec_.start();
    finishReceive();
  });
  run->start();
  return true;
}

void MainWindow::finishReceive() {
  // Owner and Logo go on whatever the receive brought.
  if (auto then = std::exchange(afterReceive_, nullptr)) then();
}

}  // namespace pitdesk::app
