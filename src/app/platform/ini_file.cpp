/*
 * Holds an INI document as ordered sections of ordered entries, so text() writes keys back in the
 * order they were read or first set. parse builds the structure line by line through setValue. The
 * typed getters all go through value, and save writes text() with an atomic file write. Lookups
 * walk the vectors in order and compare names without letter case.
 */
#include "app/platform/ini_file.h"

#include <QFile>
#include <QRegularExpression>
#include "session/atomic_file.h"
#include <climits>

namespace pitdesk::app {

std::optional<int> ParseIniInteger(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  qlonglong v = 0;
  if (t.startsWith("0x", Qt::CaseInsensitive) || t.startsWith("-0x", Qt::CaseInsensitive)) {
    const bool negative = t.startsWith('-');
    // "-0x10" skips three characters, reads "10" as hexadecimal (16) and negates it, giving -16.
    v = t.mid(negative ? 3 : 2).toLongLong(&ok, 16);
    if (negative) v = -v;
  } else {
    v = t.toLongLong(&ok, 10);
  }
  // Parsed as 64-bit first, so text outside the int range, such as 3000000000, gives nullopt
  // instead of wrapping.
  if (!ok || v < INT_MIN || v > INT_MAX) return std::nullopt;
  return static_cast<int>(v);
}

IniFile IniFile::load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return parse(QString::fromUtf8(file.readAll()));
}

IniFile IniFile::parse(const QString& text) {
  IniFile ini;
  Section* current = nullptr;
  const QStringList lines = text.split(QRegularExpression("\r\n|\r|\n"));
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    // Only lines that begin with ';' are comments; a ';' later in a line stays part of its value.
    if (line.isEmpty() || line.startsWith(';')) continue;
    if (line.startsWith('[') && line.endsWith(']')) {
      const QString name = line.mid(1, line.size() - 2).trimmed();
      // A section header seen again, in any letter case, continues the first section of that name
      // instead of adding a second one.
      current = ini.find(name);
      if (!current) {
        ini.sections_.push_back({name, {}});
        current = &ini.sections_.back();
      }
      continue;
    }
    const qsizetype eq = line.indexOf('=');
    if (eq <= 0 || !current) continue;  // a line outside any section or without a key
    // A repeated key keeps its first position and takes the later value.
    ini.setValue(current->name, line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    current = ini.find(current->name);  // setValue may have grown the vector
  }
  return ini;
}

QString IniFile::text() const {
  QString out;
  for (const Section& s : sections_) {
    // A blank line goes between sections, with none before the first or after the last.
    if (!out.isEmpty()) out += '\n';
    out += '[' + s.name + "]\n";
    for (const Entry& e : s.entries) out += e.key + '=' + e.value + '\n';
  }
  return out;
}

bool IniFile::save(const QString& path, QString* error) const {
  try {
    WriteFileAtomically(QFile::encodeName(path).toStdString(), text().toUtf8().toStdString());
  } catch (const FileWriteError& e) {
    if (error) *error = QString::fromStdString(e.what());
    return false;
  }
  return true;
}

IniFile::Section* IniFile::find(const QString& section) {
  for (Section& s : sections_)
    if (s.name.compare(section, Qt::CaseInsensitive) == 0) return &s;
  return nullptr;
}

const IniFile::Section* IniFile::find(const QString& section) const {
  // The const lookup reuses the non-const one, which only searches and changes nothing.
  return const_cast<IniFile*>(this)->find(section);
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
  if (const Section* s = find(section))
    for (const Entry& e : s->entries)
      if (e.key.compare(key, Qt::CaseInsensitive) == 0) return e.value;
  return std::nullopt;
}

QString IniFile::text(const QString& section, const QString& key, const QString& fallback) const {
  return value(section, key).value_or(fallback);
}

int IniFile::integer(const QString& section, const QString& key, int fallback) const {
  const auto v = value(section, key);
  if (!v) return fallback;
  return ParseIniInteger(*v).value_or(fallback);
}

bool IniFile::boolean(const QString& section, const QString& key, bool fallback) const {
  const auto v = value(section, key);
  if (!v) return fallback;
  const auto n = ParseIniInteger(*v);
  // Any nonzero integer is true, so "2" or "0x1" read as true, while "yes" gives the fallback.
  return n ? *n != 0 : fallback;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
  Section* s = find(section);
  if (!s) {
    // A new section goes at the end of the document.
    sections_.push_back({section, {}});
    s = &sections_.back();
  }
  for (Entry& e : s->entries) {
    if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
      e.value = value;
      return;
    }
  }
  s->entries.push_back({key, value});
}

void IniFile::setInteger(const QString& section, const QString& key, int value) {
  setValue(section, key, QString::number(value));
}

void IniFile::setBoolean(const QString& section, const QString& key, bool value) {
  // Stored as 1 or 0, which boolean reads back through ParseIniInteger.
  setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::hasSection(const QString& section) const { return find(section) != nullptr; }

QStringList IniFile::keys(const QString& section) const {
  QStringList out;
  if (const Section* s = find(section))
    for (const Entry& e : s->entries) out << e.key;
  return out;
}

}  // namespace pitdesk::app
