/*
 * Holds the process's translator state in one static instance. switchTo always removes the
 * installed translators first. For a non-English language it then looks through folders() for
 * FileName's file, installs Qt's Danish qtbase texts when they load, and installs the program's
 * translator last. current_ names the language whose translators are in place, so any failure
 * leaves English.
 */
#include "language/language_switch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

namespace pitdesk::language {

LanguageSwitch& LanguageSwitch::program() {
  static LanguageSwitch languageSwitch;
  return languageSwitch;
}

QString LanguageSwitch::FileName(Language language) {
  return QStringLiteral("Pitdesk.%1.qm").arg(LanguageCode(language));
}

QStringList LanguageSwitch::folders() const {
  // Folders given through setFolders win; otherwise the list is worked out from the program's
  // folder on every call.
  if (!folders_.isEmpty()) return folders_;
  const QDir program(QCoreApplication::applicationDirPath());
  QStringList found = {program.filePath(QStringLiteral("Language")),
                       QDir::cleanPath(program.filePath(QStringLiteral("../share/pitdesk/Language")))};
  // pitdesk-cli-full, installed in libexec/pitdesk.
  if (program.dirName() == QLatin1String("pitdesk"))
    found << QDir::cleanPath(program.filePath(QStringLiteral("../../share/pitdesk/Language")));
  return found;
}

void LanguageSwitch::removeTranslators() {
  // Each translator is taken out of the application before its unique_ptr deletes it.
  for (auto* translator : {&program_, &qt_}) {
    if (*translator) QCoreApplication::removeTranslator(translator->get());
    translator->reset();
  }
  current_ = Language::English;
}

bool LanguageSwitch::switchTo(Language language, QString* error) {
  // Asking for the current language does nothing; after a failed switch, current_ is English.
  if (language == current_) return true;
  removeTranslators();
  if (language == Language::English) return true;

  const QString name = FileName(language);
  // When no folder holds the file, path stays the first candidate, so the error names a place that
  // was searched. With no folders at all, path is empty and the load below fails.
  QString path;  // the file found, or the first place looked in
  for (const QString& folder : folders()) {
    const QString candidate = QDir(folder).filePath(name);
    if (path.isEmpty()) path = candidate;
    if (QFileInfo::exists(candidate)) {
      path = candidate;
      break;
    }
  }
  auto translator = std::make_unique<QTranslator>();
  // isEmpty also rejects a file that loads but holds no translations.
  if (!translator->load(path) || translator->isEmpty()) {
    *error = QCoreApplication::translate("Language",
                                         "The %1 language file %2 could not be read; Pitdesk stays in English.")
                 .arg(LanguageName(language), QDir::toNativeSeparators(path));
    return false;
  }
  // Qt's own texts first: the program's translator, installed last, is asked first.
  auto qt = std::make_unique<QTranslator>();
  // The Danish locale is fixed here because Danish is the only non-English language. A missing
  // qtbase file is not an error; the program's texts still switch.
  if (qt->load(QLocale(QLocale::Danish), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt.get());
    qt_ = std::move(qt);
  }
  QCoreApplication::installTranslator(translator.get());
  program_ = std::move(translator);
  // Set only once the program's translator is installed.
  current_ = language;
  return true;
}

}  // namespace pitdesk::language
