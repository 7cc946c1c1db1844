/*
 * Maps each Language to the code kept in the settings and back, and reads or writes the user's
 * choice under a fixed organisation, application and key. An unknown or missing code reads as
 * English. Saving syncs at once, so a failed write is reported right away.
 */
#include "language/language.h"

#include <QCoreApplication>
#include <QSettings>

namespace pitdesk::language {
namespace {

const QString kOrganisation = QStringLiteral("Trenvik");
const QString kApplication = QStringLiteral("Pitdesk");
const QString kKey = QStringLiteral("Language/LocalizerExt");

}  // namespace

QString LanguageCode(Language language) {
  return language == Language::Danish ? QStringLiteral("DAN") : QStringLiteral("EXE");
}

std::optional<Language> LanguageFromCode(const QString& code) {
  const QString upper = code.trimmed().toUpper();
  // Trimmed and uppercased, so " dan " reads as Danish; an empty value, which is what reading an
  // unset key gives, reads as English.
  if (upper.isEmpty() || upper == QLatin1String("EXE") || upper == QLatin1String("NTV")) return Language::English;
  if (upper == QLatin1String("DAN")) return Language::Danish;
  return std::nullopt;
}

QString LanguageName(Language language) {
  return language == Language::Danish ? QCoreApplication::translate("Language", "Danish")
                                      : QCoreApplication::translate("Language", "English");
}

Language RememberedLanguage() {
  const QSettings settings(kOrganisation, kApplication);
  return LanguageFromCode(settings.value(kKey).toString()).value_or(Language::English);
}

// error must point somewhere, since it is written only when saving fails.
bool RememberLanguage(Language language, QString* error) {
  QSettings settings(kOrganisation, kApplication);
  settings.setValue(kKey, LanguageCode(language));
  settings.sync();  // QSettings replaces its file as a whole, through a temporary one
  // The status is read after sync, so it reflects whether the file was actually written.
  if (settings.status() == QSettings::NoError) return true;
  *error = QCoreApplication::translate("Language", "The language choice could not be saved in %1.")
               .arg(settings.fileName());
  return false;
}

}  // namespace pitdesk::language
