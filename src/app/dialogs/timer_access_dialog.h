#pragma once
// Help > Set up timer access...: the udev rule that lets this user open the
// timers, the exact commands that install it, and a button that has the
// installed root helper (pitdesk-timer-access) install it through polkit.
// The program hands the helper nothing but the timers' USB IDs: the helper
// writes the rule itself.
#include <QDialog>
#include <vector>

#include "device/usb_ids.h"

class QLabel;
class QProcess;
class QPushButton;

namespace pitdesk::app {

// What "Run" needs: pkexec, and the installed helper it starts as root.
struct TimerAccessTools {
  QString pkexec;         // empty: polkit's pkexec is not installed
  QString helper;         // empty: no helper that may run as root
  QString helperProblem;  // why there is none
};

// The tools of the running program: the helper is the one installed beside it
// (PREFIX/libexec/pitdesk), owned by root; a program run from its build folder
// has none.
TimerAccessTools FindTimerAccessTools();

class TimerAccessDialog : public QDialog {
  Q_OBJECT
 public:
  // `ids`: the USB IDs the program takes for timers.
  TimerAccessDialog(const std::vector<device::UsbId>& ids, const TimerAccessTools& tools, QWidget* parent = nullptr);

  // Runs the helper through pkexec; the outcome shows in the dialog.
  void runHelper();

 private:
  void showOutcome(int exitCode, const QString& errors);

  TimerAccessTools tools_;
  QStringList helperArguments_;
  QLabel* outcome_;
  QPushButton* run_;
  QProcess* process_ = nullptr;
};

}  // namespace pitdesk::app
