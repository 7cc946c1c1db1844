#pragma once
// The language the running program speaks. A switch installs (or removes)
// the program's translator and Qt's own for that language in the
// application; Qt then sends every window QEvent::LanguageChange and each
// labels itself anew. One per process, as the application's translators
// are.
#include <QStringList>
#include <QTranslator>
#include <memory>

#include "language/language.h"

namespace pitdesk::language {

class LanguageSwitch {
 public:
  static LanguageSwitch& program();

  Language current() const { return current_; }

  // Speaks `language` from now on. English removes the translators; Danish
  // loads "Pitdesk.DAN.qm" from the first language folder that holds it,
  // with Qt's own Danish texts (standard buttons, file dialogs). A missing
  // or unreadable file gives false and `error`, a message naming the
  // language and the file; the program then speaks English.
  bool switchTo(Language language, QString* error);

  // Where the language files are looked for: the folder "Language" beside
  // the program, then that of an installed program (share/pitdesk/Language
  // beside its bin folder, or two folders up from libexec/pitdesk).
  QStringList folders() const;
  // Other folders, for the tests and the tools that run from the build.
  void setFolders(const QStringList& folders) { folders_ = folders; }

  // "Pitdesk.DAN.qm".
  static QString FileName(Language language);

 private:
  void removeTranslators();

  Language current_ = Language::English;
  QStringList folders_;
  std::unique_ptr<QTranslator> program_;
  std::unique_ptr<QTranslator> qt_;
};

}  // namespace pitdesk::language
