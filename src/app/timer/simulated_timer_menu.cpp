/*
 * Drives a simulated timer by hand from a menu. The plug-in and pull-out actions call the timer
 * directly, and refresh enables only the one that fits its present state, including each time the
 * menu is about to open. The two check items are folded into one fault set on every toggle.
 * Choosing an image reads the file through the replaceable chooseFile hook and reports failures
 * through reportError. A plugged-in timer is pulled out for the swap and plugged in again on the
 * controller's next polled signal.
 */
#include "app/timer/simulated_timer_menu.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "app/timer/timer_controller.h"
#include "device/simulated_image.h"

namespace pitdesk::app {

// The actions start with empty texts and get them from retranslate at the end; the object names
// are what tests look them up by.
SimulatedTimerMenu::SimulatedTimerMenu(device::SimulatedTimer& timer, TimerController& controller, QWidget* parent)
    : QMenu(parent), timer_(timer), controller_(controller) {
  setObjectName("SimulatedTimerMenu");
  plugIn_ = addAction(QString());
  plugIn_->setObjectName("SimulatedPlugInMenu");
  pullOut_ = addAction(QString());
  pullOut_->setObjectName("SimulatedPullOutMenu");
  addSeparator();
  chooseImage_ = addAction(QString());
  chooseImage_->setObjectName("SimulatedImageMenu");
  addSeparator();
  pullOutDuringTransfer_ = addAction(QString());
  pullOutDuringTransfer_->setObjectName("SimulatedPullOutDuringTransferMenu");
  pullOutDuringTransfer_->setCheckable(true);
  answerNothing_ = addAction(QString());
  answerNothing_->setObjectName("SimulatedAnswerNothingMenu");
  answerNothing_->setCheckable(true);

  // Default hooks; chooseImage reads these members at call time, so a test may replace them any
  // time after construction.
  chooseFile = [](QWidget* p) {
    return QFileDialog::getOpenFileName(p, tr("Memory image for the simulated timer"), QString(),
                                        tr("Session files (*.orv);;All files (*)"));
  };
  reportError = [](QWidget* p, const QString& message) {
    QMessageBox::warning(p, tr("Simulated timer"), message);
  };

  connect(plugIn_, &QAction::triggered, this, [this] {
    // The timer was pulled out during a transfer: that fault is used up.
    if (!timer_.pluggedIn()) pullOutDuringTransfer_->setChecked(false);
    timer_.plugIn();
    refresh();
  });
  // Both check items share applyFaults, which rebuilds the whole fault set from both states, so
  // toggling one keeps the other.
  connect(pullOutDuringTransfer_, &QAction::toggled, this, &SimulatedTimerMenu::applyFaults);
  connect(answerNothing_, &QAction::toggled, this, &SimulatedTimerMenu::applyFaults);
  connect(pullOut_, &QAction::triggered, this, [this] {
    timer_.pullOut();
    refresh();
  });
  connect(chooseImage_, &QAction::triggered, this, &SimulatedTimerMenu::chooseImage);
  // Keeps the enabled state current when the timer changed without this menu, such as by a fault
  // pulling it out.
  connect(this, &QMenu::aboutToShow, this, &SimulatedTimerMenu::refresh);
  retranslate();
  refresh();
}

void SimulatedTimerMenu::retranslate() {
  setTitle(tr("Si&mulated timer"));
  plugIn_->setText(tr("&Plug in"));
  pullOut_->setText(tr("P&ull out"));
  chooseImage_->setText(tr("&Choose image..."));
  pullOutDuringTransfer_->setText(tr("Pull out &during the next transfer"));
  answerNothing_->setText(tr("&Answer nothing"));
}

// The base class handles the event first; only a language change re-sets the texts.
void SimulatedTimerMenu::changeEvent(QEvent* event) {
  QMenu::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

void SimulatedTimerMenu::chooseImage() {
  const QString path = chooseFile(parentWidget());
  // An empty path is a cancelled dialog, and nothing changes.
  if (path.isEmpty()) return;
  std::string image;
  try {
    // The file is read before the timer is touched, so a failure returns with the timer's image
    // and plug state as they were.
    image = device::SimulatedImageFromFile(QFile::encodeName(path).toStdString());
  } catch (const std::exception& e) {
    reportError(parentWidget(), tr("%1 cannot become the simulated timer's memory:\n%2\n"
                                   "The timer keeps the image it holds.")
                                    .arg(QFileInfo(path).fileName(), QString::fromStdString(e.what())));
    return;
  }
  // The pull-out comes before the image change, so the memory changes while the timer is out; an
  // unplugged timer just gets the new image and stays out.
  if (timer_.pluggedIn()) {
    timer_.pullOut();
    // Plugged in again once a poll tick has seen it gone; the window has
    // applied that tick before this runs.
    connect(&controller_, &TimerController::polled, this, [this] {
      // Runs at most once: the single-shot connection is dropped after the first polled signal
      // following this call.
      timer_.plugIn();
      refresh();
    }, Qt::SingleShotConnection);
  }
  timer_.setImage(std::move(image));
  refresh();
}

void SimulatedTimerMenu::applyFaults() {
  // Built fresh on each call, so an unchecked item leaves its field at the SimulatedFaults
  // default.
  device::SimulatedFaults faults;
  faults.noAnswer = answerNothing_->isChecked();
  // Halfway through the smaller timer's image, so both models are cut off.
  if (pullOutDuringTransfer_->isChecked()) faults.unplugAfter = 8192;
  timer_.setFaults(faults);
}

void SimulatedTimerMenu::refresh() {
  // Exactly one of the two actions is enabled at any time.
  const bool in = timer_.pluggedIn();
  plugIn_->setEnabled(!in);
  pullOut_->setEnabled(in);
}

}  // namespace pitdesk::app
