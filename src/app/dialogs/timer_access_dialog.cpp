/*
 * Finds the tools for installing the timers' udev rule and shows the dialog that offers it.
 * FindTimerAccessTools looks up pkexec on the search path. It accepts the helper beside the
 * program only when the program runs from an installed folder and the helper passes the
 * root-program check. The dialog shows the rule and setup commands built from the USB IDs, and
 * enables Run only when both tools were found. runHelper starts pkexec with the helper and the ID
 * arguments; the finished or failed-to-start handler clears process_ and reports through
 * showOutcome.
 */
#include "app/dialogs/timer_access_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "app/platform/app_paths.h"
#include "device/timer_access.h"
#include "device/udev_rule.h"

namespace pitdesk::app {

TimerAccessTools FindTimerAccessTools() {
  TimerAccessTools tools;
  tools.pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
  const QString bin = QCoreApplication::applicationDirPath();
  // An empty installed data folder is taken to mean a run from the build folder, where no helper
  // is looked for.
  if (InstalledDataFolder(bin).isEmpty()) {
    tools.helperProblem = TimerAccessDialog::tr("Pitdesk runs from its build folder");
    return tools;
  }
  // The helper's path relative to the program's folder comes from a build-time macro. cleanPath
  // folds any ".." so that the check and the message name the resolved path.
  const QString helper = QDir::cleanPath(QDir(bin).filePath(QStringLiteral(PITDESK_HELPER_FROM_BIN)));
  // One that anybody but root could change would hand root to them.
  if (device::WhyNotRootProgram(helper.toStdString()).empty())
    tools.helper = helper;
  else
    tools.helperProblem = TimerAccessDialog::tr("%1 is not installed as root's").arg(helper);
  return tools;
}

TimerAccessDialog::TimerAccessDialog(const std::vector<device::UsbId>& ids, const TimerAccessTools& tools,
                                     QWidget* parent)
    : QDialog(parent), tools_(tools) {
  setObjectName("TimerAccess");
  setWindowTitle(tr("Set up timer access"));
  const std::string rule = device::UdevRuleText(ids);
  // The helper's arguments are worked out once, from the IDs alone, and reused on each Run.
  for (const std::string& arg : device::AccessHelperArguments(ids)) helperArguments_ << QString::fromStdString(arg);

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
  for (const std::string& command : device::UdevSetupCommands(ids, tools_.helper.toStdString()))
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
  // pkexec is checked first, so its tooltip is the one shown when both tools are missing.
  if (tools_.pkexec.isEmpty()) {
    run_->setEnabled(false);
    run_->setToolTip(tr("pkexec is not installed: run the commands in a terminal"));
  } else if (tools_.helper.isEmpty()) {
    run_->setEnabled(false);
    run_->setToolTip(tr("%1: run the commands in a terminal").arg(tools_.helperProblem));
  }
  connect(run_, &QPushButton::clicked, this, &TimerAccessDialog::runHelper);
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

void TimerAccessDialog::runHelper() {
  // Does nothing while a run is still going, so a second call cannot start another pkexec.
  if (tools_.pkexec.isEmpty() || tools_.helper.isEmpty() || process_) return;
  run_->setEnabled(false);
  outcome_->setText(tr("Waiting for the administrator's password..."));
  // The dialog is the process's parent, so closing it also deletes a process still running.
  process_ = new QProcess(this);
  // pkexec names the helper's polkit action in its password prompt.
  process_->start(tools_.pkexec, QStringList{tools_.helper} + helperArguments_);
  connect(process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
    const QString errors = QString::fromLocal8Bit(process_->readAllStandardError()).trimmed();
    // deleteLater is used because the process is still emitting this signal. A crash exit is
    // passed on as exit code -1.
    process_->deleteLater();
    process_ = nullptr;
    showOutcome(status == QProcess::NormalExit ? exitCode : -1, errors);
  });
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    // Other errors, such as a crash, still end in finished. Only a start failure never reaches it,
    // so only that one is handled here.
    if (error != QProcess::FailedToStart) return;
    process_->deleteLater();
    process_ = nullptr;
    showOutcome(-1, tr("%1 could not be started").arg(tools_.pkexec));
  });
}

void TimerAccessDialog::showOutcome(int exitCode, const QString& errors) {
  // Run is enabled again after any outcome, so a refused password can be tried again.
  run_->setEnabled(true);
  if (exitCode == 0) {
    outcome_->setText(tr("Timer access is set up. Unplug the timer and plug it in again."));
    return;
  }
  QString why;
  // pkexec's exit codes 126 and 127 are reported as the password not given. Any other code, -1
  // included, is reported as failed commands, followed by the collected error output.
  if (exitCode == 126 || exitCode == 127)
    why = tr("The administrator's password was not given.");
  else
    why = tr("The commands failed (exit code %1).").arg(exitCode);
  outcome_->setText(tr("Timer access was not set up. %1 %2").arg(why, errors));
}

}  // namespace pitdesk::app
