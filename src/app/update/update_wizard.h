#pragma once
// Help > Update Pitdesk: "TRENVIK Web Update". Checks the release server as
// soon as it is shown, offers a newer version with its notes, downloads and
// installs it, and then offers to restart the program.
#include <QDialog>
#include <functional>
#include <memory>

#include "app/platform/app_paths.h"
#include "update/updater.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace pitdesk::app {

class UpdateWizard : public QDialog {
  Q_OBJECT
 public:
  explicit UpdateWizard(update::UpdateConfig config, QWidget* parent = nullptr);
  ~UpdateWizard() override;

  // Restarts the program; by default this one quits and its own file is
  // started once it has ended (update_restart.h). Returns false when the
  // program is not restarting (it cannot be run, or a window stayed open).
  // Tests put their own in.
  using Restart = std::function<bool()>;
  void setRestart(Restart restart) { restart_ = std::move(restart); }

  const update::UpdateConfig& config() const { return config_; }
  // The outcome of the last check or install.
  const update::UpdateResult& result() const { return result_; }
  // True once the check after showing has ended.
  bool checked() const { return checked_; }

  void check();
  void install();
  // Closes the wizard, or while a check or download runs, cancels it.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showResult(const update::UpdateResult& result);
  void setBusy(bool busy);

  update::UpdateConfig config_;
  std::unique_ptr<update::Updater> updater_;
  update::UpdateResult result_;
  Restart restart_;
  bool checkStarted_ = false;
  bool checked_ = false;
  bool busy_ = false;

  QLabel* status_;
  QLabel* currentVersion_;
  QLabel* offeredVersion_;
  QPlainTextEdit* notes_;
  QProgressBar* progress_;
  QPushButton* install_;
  QPushButton* restartButton_;
  QPushButton* close_;
};

// Shows the wizard modally through `runModal` (the dialog runner tests
// replace), with the settings from the program's Pitdesk.ini and its log
// beside it.
void RunUpdateWizard(QWidget* parent, const AppPaths& paths, const std::function<int(QDialog&)>& runModal);

}  // namespace pitdesk::app
