/*
 * Builds the udev rule for the given IDs and writes it into a file in a temporary folder at
 * construction. The dialog shows the rule and the install commands and can run the install script
 * through pkexec. A failed write, or an empty pkexec path, leaves Run disabled. runCommands starts
 * at most one process at a time. Its finish or its failure to start ends in showOutcome, which
 * re-enables Run and states the result.
 */
#include "app/timer_access_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

#include "device/timer_access.h"
#include "session/atomic_file.h"

namespace pitdesk::app {

TimerAccessDialog::TimerAccessDialog(const std::vector<device::UsbId>& ids, const QString& pkexec, QWidget* parent)
    : QDialog(parent), pkexec_(pkexec) {
  setObjectName("TimerAccess");
  setWindowTitle(tr("Set up timer access"));
  // The rule text is built once and used for both the file and the view, so the view shows exactly
  // what gets installed.
  const std::string rule = device::UdevRuleText(ids);
  QString writeError;
  // If the folder is not valid, its error string becomes the reason and ruleFile_ stays empty.
  if (folder_.isValid()) {
    ruleFile_ = folder_.filePath(QStringLiteral("70-pitdesk-timers.rules"));
    try {
      WriteFileAtomically(ruleFile_.toStdString(), rule);
    } catch (const std::exception& e) {
      writeError = QString::fromStdString(e.what());
    }
  } else {
    writeError = folder_.errorString();
  }

  auto* intro = new QLabel(
      tr("Linux lets only the administrator open a USB device unless a udev rule allows more. This rule lets "
         "the user logged in at this computer open the TRENVIK timers, so Pitdesk needs no administrator "
         "rights to receive and upload:"),
      this);
  intro->setWordWrap(true);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  auto* ruleView = new QPlainTextEdit(QString::fromStdString(rule), this);
  ruleView->setObjectName("rule");
  ruleView->setReadOnly(true);
  ruleView->setFont(fixed);
  auto* howTo = new QLabel(tr("The commands that install it (in a terminal, as a user who may use sudo):"), this);
  howTo->setWordWrap(true);
  QStringList commands;
  for (const std::string& command : device::UdevSetupCommands(ruleFile_.toStdString()))
    commands << QString::fromStdString(command);
  auto* commandView = new QPlainTextEdit(commands.join(u'\n'), this);
  commandView->setObjectName("commands");
  commandView->setReadOnly(true);
  commandView->setFont(fixed);
  auto* after = new QLabel(tr("Then unplug the timer and plug it in again."), this);
  outcome_ = new QLabel(this);
  outcome_->setObjectName("outcome");
  outcome_->setWordWrap(true);
  outcome_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  run_ = buttons->addButton(tr("&Run them now..."), QDialogButtonBox::ActionRole);
  run_->setObjectName("run");
  // There are two separate reasons to disable Run. Only the write error also fills the outcome
  // label, so the user sees why.
  if (pkexec_.isEmpty()) {
    run_->setEnabled(false);
    run_->setToolTip(tr("pkexec is not installed: run the commands in a terminal"));
  }
  if (!writeError.isEmpty()) {
    run_->setEnabled(false);
    outcome_->setText(tr("The rule could not be written to a temporary file: %1").arg(writeError));
  }
  connect(run_, &QPushButton::clicked, this, &TimerAccessDialog::runCommands);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(ruleView);
  layout->addWidget(howTo);
  layout->addWidget(commandView);
  layout->addWidget(after);
  layout->addWidget(outcome_);
  layout->addWidget(buttons);
  resize(720, 420);
}

void TimerAccessDialog::runCommands() {
  // A missing pkexec or a process still running makes a click do nothing, so a second click cannot
  // start a second install.
  if (pkexec_.isEmpty() || process_) return;
  run_->setEnabled(false);
  outcome_->setText(tr("Waiting for the administrator's password..."));
  // The process is a child of the dialog. With sh -c, "pitdesk-udev" becomes the script's $0 and
  // ruleFile_ its $1.
  process_ = new QProcess(this);
  // The rule file goes in as an argument of the script, never into its text.
  process_->start(pkexec_, {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                            QString::fromStdString(device::UdevSetupScript()), QStringLiteral("pitdesk-udev"),
                            ruleFile_});
  // Standard error is read before the process is released. A crash maps to -1, so it can never
  // pass for exit code 0.
  connect(process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
    const QString errors = QString::fromLocal8Bit(process_->readAllStandardError()).trimmed();
    process_->deleteLater();
    process_ = nullptr;
    showOutcome(status == QProcess::NormalExit ? exitCode : -1, errors);
  });
  // Only FailedToStart is handled here, since Qt emits no finished() for a process that never
  // started; other errors are followed by finished().
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    process_->deleteLater();
    process_ = nullptr;
    showOutcome(-1, tr("%1 could not be started").arg(pkexec_));
  });
}

void TimerAccessDialog::showOutcome(int exitCode, const QString& errors) {
  // Run is enabled again after every outcome, so the user can retry.
  run_->setEnabled(true);
  if (exitCode == 0) {
    outcome_->setText(tr("Timer access is set up. Unplug the timer and plug it in again."));
    return;
  }
  QString why;
  // 126 and 127 count as the password not given. Every other nonzero code is shown with its
  // number. A start failure gives "The commands failed (exit code -1). pkexec could not be
  // started", with the pkexec path standing in for the name.
  if (exitCode == 126 || exitCode == 127)
    why = tr("The administrator's password was not given.");
  else
    why = tr("The commands failed (exit code %1).").arg(exitCode);
  outcome_->setText(tr("Timer access was not set up. %1 %2").arg(why, errors));
}

}  // namespace pitdesk::app
