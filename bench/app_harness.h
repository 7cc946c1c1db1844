#pragma once
// The desktop program started for the window benchmarks and the screenshot:
// the same windows as `pitdesk`, with its settings, history and layout files
// in a temporary folder and dialogs that never wait for an answer.
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "app/dialogs/user_dialogs.h"
#include "app/startup.h"
#include "language/language.h"

namespace pitdesk::app {
class MainWindow;
class SplitTimesWindow;
}  // namespace pitdesk::app

namespace pitdesk::bench {

class StartedProgram {
 public:
  // Creates the windows with the main window in the normal state at
  // `bounds` and the split-times window maximised inside it, then shows the
  // main window. The settings carry the running version, so the version
  // question is not asked. The program speaks `language` from the start,
  // with the language file the build made. `dialogs` answer the program's
  // questions; by default none of them waits (QuietDialogs).
  explicit StartedProgram(const QRect& bounds, language::Language language = language::Language::English,
                          app::UserDialogs dialogs = QuietDialogs());
  // The same on `folder`, which WriteSettings has prepared: the settings
  // file is there before the start, as it is for a program started before.
  StartedProgram(const QString& folder, language::Language language);
  ~StartedProgram();

  // Dialogs that never wait: no file chosen, No to every question, errors
  // to the log.
  static app::UserDialogs QuietDialogs();
  // The settings file StartedProgram starts with, written into `folder`.
  static void WriteSettings(const QString& folder, const QRect& bounds);

  app::MainWindow& main() const;
  app::SplitTimesWindow& splitTimes() const;
  // A file in the temporary folder.
  QString file(const QString& name) const;
  // Writes `bytes` into the temporary folder and returns the file's path.
  QString writeFile(const QString& name, const std::string& bytes) const;

 private:
  void start(language::Language language, const app::UserDialogs& dialogs);

  std::unique_ptr<QTemporaryDir> ownFolder_;  // when the program made its own
  QString folder_;
  app::ProgramWindows windows_;
};

}  // namespace pitdesk::bench
