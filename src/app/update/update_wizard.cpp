/*
 * Runs one program update in a dialog. The first show schedules a check, a newer offer enables the
 * install button, and a finished install reveals the restart button. UpdateWizard hands each step
 * to the Updater built from its own copy of the settings, and showResult displays the UpdateResult
 * that comes back and keeps it for result(). setBusy turns Close into Cancel while a step runs,
 * and reject then asks the updater to cancel instead of closing. RunUpdateWizard reads the
 * settings from the ini file and runs the wizard modally.
 */
#include "app/update/update_wizard.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/update/update_restart.h"
#include "app/update/update_settings.h"

namespace pitdesk::app {

using update::UpdateOutcome;

// config_ is declared before updater_, so it is already filled when the Updater is built from it;
// swapping those two members would hand the Updater an unbuilt config.
UpdateWizard::UpdateWizard(update::UpdateConfig config, QWidget* parent)
    : QDialog(parent),
      config_(std::move(config)),
      updater_(std::make_unique<update::Updater>(config_)),
      // The path is taken now: once the update replaced the program file,
      // the running program's own path names the old, removed file.
      restart_([program = QCoreApplication::applicationFilePath()] { return RestartAs(program); }) {
  setWindowTitle(tr("TRENVIK Web Update"));
  setObjectName("UpdateWizard");

  status_ = new QLabel(tr("Asking the update server..."), this);
  status_->setObjectName("status");
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  currentVersion_ = new QLabel(config_.currentVersion, this);
  currentVersion_->setObjectName("currentVersion");
  offeredVersion_ = new QLabel(tr("-"), this);
  offeredVersion_->setObjectName("offeredVersion");
  notes_ = new QPlainTextEdit(this);
  notes_->setObjectName("notes");
  notes_->setReadOnly(true);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("progress");
  progress_->setRange(0, 100);
  progress_->setValue(0);

  install_ = new QPushButton(tr("&Download and install"), this);
  install_->setObjectName("install");
  install_->setEnabled(false);
  restartButton_ = new QPushButton(tr("&Restart Pitdesk"), this);
  restartButton_->setObjectName("restart");
  restartButton_->setVisible(false);
  close_ = new QPushButton(tr("&Close"), this);
  close_->setObjectName("close");

  auto* versions = new QFormLayout;
  versions->addRow(tr("Installed version:"), currentVersion_);
  versions->addRow(tr("Offered version:"), offeredVersion_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(install_);
  buttons->addWidget(restartButton_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(versions);
  layout->addWidget(new QLabel(tr("What is new:"), this));
  layout->addWidget(notes_);
  layout->addWidget(progress_);
  layout->addWidget(status_);
  layout->addLayout(buttons);

  // Install is the only way into install(), and it is enabled only after an outcome that allows
  // another download.
  connect(install_, &QPushButton::clicked, this, &UpdateWizard::install);
  // An empty restart_ counts as not restarting. On success accept() closes the wizard while the
  // program quits; otherwise the status tells the user to restart by hand.
  connect(restartButton_, &QPushButton::clicked, this, [this] {
    if (restart_ && restart_()) {
      accept();
      return;
    }
    status_->setText(tr("Pitdesk was not restarted. Close it and start it again to use version %1.")
                         .arg(offeredVersion_->text()));
  });
  // Close goes through the overridden reject, so while a step runs the same button cancels it.
  connect(close_, &QPushButton::clicked, this, &UpdateWizard::reject);
}

UpdateWizard::~UpdateWizard() = default;

void UpdateWizard::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // checkStarted_ keeps a hidden and reshown wizard from asking the server again. The zero-delay
  // timer lets the window appear before check() runs.
  if (!checkStarted_) {
    checkStarted_ = true;
    QTimer::singleShot(0, this, &UpdateWizard::check);
  }
}

// While the server is asked or files come down, Close reads Cancel and
// stops the transfer instead of closing the window.
void UpdateWizard::setBusy(bool busy) {
  busy_ = busy;
  close_->setText(busy ? tr("&Cancel") : tr("&Close"));
  // Only disables install. Turning it back on is left to check and install, which decide from the
  // outcome.
  if (busy) install_->setEnabled(false);
}

void UpdateWizard::reject() {
  if (!busy_) {
    QDialog::reject();
    return;
  }
  // Close stays disabled until the running step returns and check or install re-enables it, so a
  // second click cannot cancel again.
  status_->setText(tr("Cancelling..."));
  close_->setEnabled(false);
  updater_->cancel();
}

void UpdateWizard::check() {
  // Set here as well, so a check started directly by a caller keeps showEvent from scheduling
  // another one.
  checkStarted_ = true;
  setBusy(true);
  status_->setText(tr("Asking %1 for a newer version...").arg(config_.server.toDisplayString()));
  const update::UpdateResult result = updater_->check();
  // The offered version and its notes are shown whenever the updater holds an offer, whatever the
  // outcome.
  if (const auto& offered = updater_->offered()) {
    offeredVersion_->setText(offered->version);
    notes_->setPlainText(offered->notes.join(u'\n'));
  }
  setBusy(false);
  // Undoes the disabling that reject does during Cancel.
  close_->setEnabled(true);
  // Install is offered only for NewerAvailable; every other outcome leaves it off.
  install_->setEnabled(result.outcome == UpdateOutcome::NewerAvailable);
  showResult(result);
  // Set after showResult, so result() already holds this check's outcome once checked() turns
  // true.
  checked_ = true;
}

void UpdateWizard::install() {
  setBusy(true);
  progress_->setValue(0);
  status_->setText(tr("Downloading version %1...").arg(offeredVersion_->text()));
  // Progress is given as a percentage of the bytes. For example, 30 of 120 sets 25, and an unknown
  // or zero total keeps the bar at 0. The product is taken in qint64 before dividing.
  const update::UpdateResult result = updater_->install([this](qint64 done, qint64 total) {
    progress_->setValue(total > 0 ? int(done * 100 / total) : 0);
  });
  setBusy(false);
  close_->setEnabled(true);
  // Only a finished install brings up Restart and makes it the default button, so Enter restarts.
  if (result.outcome == UpdateOutcome::Installed) {
    progress_->setValue(100);
    restartButton_->setVisible(true);
    restartButton_->setDefault(true);
  } else {
    // Another try downloads afresh; a refused release stays refused.
    install_->setEnabled(result.outcome == UpdateOutcome::Failed || result.outcome == UpdateOutcome::Cancelled);
  }
  showResult(result);
}

// Stores the result for result() and puts the outcome's sentence above the updater's own message,
// on the next line.
void UpdateWizard::showResult(const update::UpdateResult& result) {
  result_ = result;
  QString text;
  switch (result.outcome) {
    case UpdateOutcome::UpToDate:
      text = tr("Pitdesk is up to date.");
      break;
    case UpdateOutcome::NewerAvailable:
      text = tr("Version %1 is available. Click Download and install.").arg(offeredVersion_->text());
      break;
    case UpdateOutcome::Installed:
      text = tr("Version %1 is installed. Restart Pitdesk to use version %1.").arg(offeredVersion_->text());
      break;
    case UpdateOutcome::KeptForInstall:
      text = tr("Version %1 was downloaded and checked but could not be installed here.")
                 .arg(offeredVersion_->text());
      break;
    case UpdateOutcome::Refused:
      text = tr("The update was refused because it cannot be trusted.");
      break;
    case UpdateOutcome::Unusable:
      text = tr("The update on the server cannot be used.");
      break;
    case UpdateOutcome::Failed:
      text = tr("The update failed.");
      break;
    case UpdateOutcome::Cancelled:
      text = tr("The update was cancelled.");
      break;
  }
  status_->setText(text + u'\n' + result.message);
}

// The wizard lives on the stack for the modal run only; the runner's return value is not used.
void RunUpdateWizard(QWidget* parent, const AppPaths& paths, const std::function<int(QDialog&)>& runModal) {
  UpdateWizard wizard(ReadUpdateConfig(IniFile::load(paths.settingsFile), paths.updateLogFile), parent);
  runModal(wizard);
}

}  // namespace pitdesk::app
