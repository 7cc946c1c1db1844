/*
 * Produces the workbook texts in the translator's language. Each function starts from the English
 * defaults marked in the header and overwrites every text in place with its translation in the
 * Workbooks context. The driver and track lists differ only in the three column headers they hand
 * to Headers.
 */
#include "export/export_texts.h"

namespace pitdesk::exporting {
namespace {

// Each pointer must address a string that lives through the call; it is replaced by its
// translation.
void TranslateAll(const Translator& translator, std::initializer_list<std::string*> texts) {
  for (std::string* text : texts) *text = Translate(translator, kWorkbooksContext, *text);
}

NameListTexts Headers(const Translator& translator, NameListTexts texts) {
  TranslateAll(translator, {&texts.headers[0], &texts.headers[1], &texts.headers[2]});
  return texts;
}

}  // namespace

TimesTexts TranslatedTimesTexts(const Translator& translator) {
  TimesTexts t;
  TranslateAll(translator, {&t.sheetPrefix, &t.driver, &t.odometer, &t.lapNo, &t.lapTime, &t.splitPrefix,
                            &t.splitLast, &t.avgSpeed});
  // The two arrays are walked here; together with the list above, every text field of TimesTexts
  // is translated.
  for (std::string& fact : t.facts) fact = Translate(translator, kWorkbooksContext, fact);
  for (std::string& tyre : t.tyres) tyre = Translate(translator, kWorkbooksContext, tyre);
  return t;
}

NameListTexts DriverListTexts(const Translator& translator) {
  // QT_TRANSLATE_NOOP only marks the English headers for the translation tools; Headers does the
  // translating.
  return Headers(translator, {{QT_TRANSLATE_NOOP("Workbooks", "Driver no."), QT_TRANSLATE_NOOP("Workbooks", "Driver name"),
                               QT_TRANSLATE_NOOP("Workbooks", "Odometer")}});
}

NameListTexts TrackListTexts(const Translator& translator) {
  return Headers(translator, {{QT_TRANSLATE_NOOP("Workbooks", "Track no."), QT_TRANSLATE_NOOP("Workbooks", "Track name"),
                               QT_TRANSLATE_NOOP("Workbooks", "Length")}});
}

}  // namespace pitdesk::exporting
