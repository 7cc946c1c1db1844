#pragma once
// The "Simulated timer" menu of `pitdesk --simulate`: plug the simulated
// timer in, pull it out, or give it another memory image from a session
// file. The presence poll notices each change at its next tick, as it would
// with a real timer. Two faults make the failure paths easy to try: the
// timer is pulled out halfway through the next transfer, or it answers
// nothing until told otherwise.
#include <QMenu>
#include <functional>

#include "device/simulated_timer.h"

namespace pitdesk::app {

class TimerController;

class SimulatedTimerMenu : public QMenu {
  Q_OBJECT
 public:
  // `controller` runs the window's presence poll: after a new image the
  // timer is plugged in again once a poll tick has seen it gone.
  SimulatedTimerMenu(device::SimulatedTimer& timer, TimerController& controller, QWidget* parent = nullptr);

  QAction* plugInAction() const { return plugIn_; }
  QAction* pullOutAction() const { return pullOut_; }
  QAction* chooseImageAction() const { return chooseImage_; }
  QAction* pullOutDuringTransferAction() const { return pullOutDuringTransfer_; }
  QAction* answerNothingAction() const { return answerNothing_; }

  // The file dialog and the error report; tests replace them.
  std::function<QString(QWidget* parent)> chooseFile;
  std::function<void(QWidget* parent, const QString& message)> reportError;

  // Choose image...: a session file becomes the timer's memory. A timer that
  // is plugged in is pulled out first and plugged in again after the next
  // poll tick, like a swap of timers. A file that holds no timer image is
  // reported and changes nothing.
  void chooseImage();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void refresh();
  // The faults the two check items ask for.
  void applyFaults();

  device::SimulatedTimer& timer_;
  TimerController& controller_;
  QAction* plugIn_;
  QAction* pullOut_;
  QAction* chooseImage_;
  QAction* pullOutDuringTransfer_;
  QAction* answerNothing_;
};

}  // namespace pitdesk::app
