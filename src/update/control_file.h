#pragma once
// Pitdesk.INF, the signed list of what a release offers (docs/update-format.md):
//   version=1.2.0.0
//   notes=...            (any number)
//   file=NAME sha256=HEX size=N   (one per file)
//   signature=BASE64     (last line; Ed25519 over every byte before it)
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace pitdesk::update {

inline constexpr qint64 kMaxControlFileSize = 64 * 1024;
inline constexpr qint64 kMaxUpdateFileSize = 256LL * 1024 * 1024;

struct OfferedFile {
  QString name;
  QByteArray sha256;  // 32 raw bytes
  qint64 size = 0;
};

struct ControlFile {
  QString version;
  QStringList notes;
  std::vector<OfferedFile> files;
};

// Checks the signature with `publicKey` (32 raw bytes), then reads the lines.
// Throws UpdateError naming what is wrong: Refused for a missing or wrong
// signature, Unusable for signed text that cannot be read, Failed for more
// than 64 KiB.
ControlFile ReadControlFile(const QByteArray& bytes, const QByteArray& publicKey);

// The text before the signature line, from `control`; throws
// std::invalid_argument for a value that could not be read back.
QByteArray ControlFileBody(const ControlFile& control);
// `body` followed by its signature line, made with `secretKey` (64 raw bytes).
QByteArray SignControlFile(const QByteArray& body, const QByteArray& secretKey);

// A plain file name: no '/', no "..", no leading '.', not empty.
bool IsPlainFileName(const QString& name);

}  // namespace pitdesk::update
