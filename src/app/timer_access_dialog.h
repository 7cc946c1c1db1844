#pragma once
// Help > Set up timer access...: the udev rule that lets this user open the
// timers, the exact commands that install it, and a button that runs them
// with administrator rights through pkexec where the system has it.
#include <QDialog>
#include <QTemporaryDir>
#include <vector>

#include "device/usb_ids.h"

class QLabel;
class QPlainTextEdit;
class QProcess;
class QPushButton;

namespace pitdesk::app {

class TimerAccessDialog : public QDialog {
  Q_OBJECT
 public:
  // `ids`: the USB IDs the program takes for timers; `pkexec`: the program
  // that asks for administrator rights (empty: none on this system).
  TimerAccessDialog(const std::vector<device::UsbId>& ids, const QString& pkexec, QWidget* parent = nullptr);

  // The rule file the commands install (kept until the dialog closes).
  QString ruleFile() const { return ruleFile_; }
  // Runs the commands through pkexec; the outcome shows in the dialog.
  void runCommands();

 private:
  void showOutcome(int exitCode, const QString& errors);

  QTemporaryDir folder_;
  QString ruleFile_;
  QString pkexec_;
  QLabel* outcome_;
  QPushButton* run_;
  QProcess* process_ = nullptr;
};

}  // namespace pitdesk::app
