#pragma once
// A plain Windows-style INI file: sections of key=value lines. Values are
// kept as written, so booleans stay 1/0 and foreign sections survive a
// rewrite untouched. Section and key names compare without letter case, as
// Windows does.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace pitdesk::app {

class IniFile {
 public:
  // Reads `path`. A missing or unreadable file gives an empty document.
  static IniFile load(const QString& path);
  static IniFile parse(const QString& text);

  // Writes the whole document atomically. Returns false with `error` set
  // when the file could not be written.
  bool save(const QString& path, QString* error = nullptr) const;
  QString text() const;

  std::optional<QString> value(const QString& section, const QString& key) const;
  QString text(const QString& section, const QString& key, const QString& fallback) const;
  // Decimal, or hexadecimal with a leading 0x; anything else gives `fallback`.
  int integer(const QString& section, const QString& key, int fallback) const;
  // True when the stored integer is not 0; a non-number gives `fallback`.
  bool boolean(const QString& section, const QString& key, bool fallback) const;

  void setValue(const QString& section, const QString& key, const QString& value);
  void setInteger(const QString& section, const QString& key, int value);
  void setBoolean(const QString& section, const QString& key, bool value);

  bool hasSection(const QString& section) const;
  QStringList keys(const QString& section) const;

 private:
  struct Entry {
    QString key;
    QString value;
  };
  struct Section {
    QString name;
    std::vector<Entry> entries;
  };
  Section* find(const QString& section);
  const Section* find(const QString& section) const;

  std::vector<Section> sections_;
};

// Parses decimal or 0x-prefixed hexadecimal integers, as the settings file
// stores them. nullopt for anything else.
std::optional<int> ParseIniInteger(const QString& text);

}  // namespace pitdesk::app
