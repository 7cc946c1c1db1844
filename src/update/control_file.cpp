/*
 * Reads and writes Pitdesk.INF. ReadControlFile checks the size and key length, splits off the
 * last line as a base64 Ed25519 signature over every byte before it, and verifies that with
 * libsodium. Only then does it parse the body line by line into a ControlFile. ControlFileBody and
 * SignControlFile build the same text from a ControlFile, refusing versions, notes and names the
 * parser would reject. Errors before verification go through Refuse, or Fail for an oversized
 * file; parse errors in a verified body are rethrown through Unusable.
 */
#include "update/control_file.h"

#include <sodium.h>

#include <QSet>
#include <QStringDecoder>
#include <stdexcept>

#include "update/sodium_init.h"
#include "update/update_result.h"
#include "update/version_number.h"

namespace pitdesk::update {
namespace {

const QByteArray kSignatureKey = "signature=";

QByteArray DecodeBase64(const QByteArray& text) {
  const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
  // A malformed or empty encoding becomes an empty array, which the signature length check then
  // refuses.
  return decoded ? *decoded : QByteArray();
}

bool IsLowerHex(const QString& text) {
  for (QChar c : text)
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  return true;
}

std::optional<qint64> ParseSize(const QString& text) {
  // At most 12 digits keeps the value below 10^12, so toLongLong cannot overflow; leading zeros
  // are accepted.
  if (text.isEmpty() || text.size() > 12) return std::nullopt;
  for (QChar c : text)
    if (c < u'0' || c > u'9') return std::nullopt;
  return text.toLongLong();
}

OfferedFile ParseFileLine(const QString& value, int lineNumber) {
  const QString where = UpdateTexts::tr("Pitdesk.INF line %1: ").arg(lineNumber);
  // Fields are split on single spaces, so a doubled space or a name holding a space yields more
  // than three fields and is refused.
  const QStringList fields = value.split(u' ');
  if (fields.size() != 3 || !fields[1].startsWith(u"sha256=") || !fields[2].startsWith(u"size="))
    Refuse(where + UpdateTexts::tr("expected \"file=NAME sha256=HEX size=N\""));
  OfferedFile file;
  file.name = fields[0];
  if (!IsPlainFileName(file.name)) Refuse(where + UpdateTexts::tr("\"%1\" is not a plain file name").arg(file.name));
  const QString hex = fields[1].mid(7);
  if (hex.size() != 64 || !IsLowerHex(hex))
    Refuse(where + UpdateTexts::tr("the SHA-256 must be 64 lower-case hexadecimal digits"));
  // Only lower-case digits are accepted, matching what toHex writes in ControlFileBody.
  file.sha256 = QByteArray::fromHex(hex.toLatin1());
  const auto size = ParseSize(fields[2].mid(5));
  if (!size) Refuse(where + UpdateTexts::tr("the size is not a decimal number"));
  if (*size > kMaxUpdateFileSize)
    Refuse(where + UpdateTexts::tr("%1 is larger than %2 bytes").arg(file.name).arg(kMaxUpdateFileSize));
  file.size = *size;
  return file;
}

ControlFile ParseBody(const QByteArray& body) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(body);
  if (utf8.hasError()) Refuse(UpdateTexts::tr("Pitdesk.INF is not UTF-8 text"));
  QStringList lines = text.split(u'\n');
  // body comes from content.left(lastBreak + 1), so it always ends with '\n', and the split's last
  // element is the empty string after it.
  lines.removeLast();  // the body ends with a line break
  ControlFile control;
  QSet<QString> names;
  bool haveVersion = false;
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    const QString where = UpdateTexts::tr("Pitdesk.INF line %1: ").arg(i + 1);
    const qsizetype equals = line.indexOf(u'=');
    // equals is -1 without '=' and 0 for an empty key. A '\r' means CRLF line ends, which are
    // refused. The value may itself hold '='.
    if (line.contains(u'\r') || equals <= 0) Refuse(where + UpdateTexts::tr("expected key=value"));
    const QString key = line.left(equals);
    const QString value = line.mid(equals + 1);
    if (key == u"version") {
      if (haveVersion) Refuse(where + UpdateTexts::tr("a second version"));
      if (!ParseVersion(value)) Refuse(where + UpdateTexts::tr("\"%1\" is not a version number").arg(value));
      control.version = value;
      haveVersion = true;
    } else if (key == u"notes") {
      control.notes.append(value);
    } else if (key == u"file") {
      OfferedFile file = ParseFileLine(value, i + 1);
      // Names are compared exactly, so two names differing only in case both pass.
      if (names.contains(file.name)) Refuse(where + UpdateTexts::tr("%1 is listed twice").arg(file.name));
      names.insert(file.name);
      control.files.push_back(std::move(file));
    } else {
      Refuse(where + UpdateTexts::tr("unknown key \"%1\"").arg(key));
    }
  }
  if (!haveVersion) Refuse(UpdateTexts::tr("Pitdesk.INF names no version"));
  if (control.files.empty()) Refuse(UpdateTexts::tr("Pitdesk.INF lists no files"));
  return control;
}

}  // namespace

bool IsPlainFileName(const QString& name) {
  // Rejects for example ".hidden", "a/b", "a\b", "x..y" and names holding a NUL character.
  return !name.isEmpty() && !name.startsWith(u'.') && !name.contains(u'/') && !name.contains(u'\\') &&
         !name.contains(QStringLiteral("..")) && !name.contains(QChar(0));
}

ControlFile ReadControlFile(const QByteArray& bytes, const QByteArray& publicKey) {
  InitSodium();
  // Checked before anything else reads the bytes.
  if (bytes.size() > kMaxControlFileSize) Fail(UpdateTexts::tr("Pitdesk.INF is larger than 64 KiB"));
  if (publicKey.size() != crypto_sign_PUBLICKEYBYTES)
    Refuse(UpdateTexts::tr("The update public key is not a 32-byte Ed25519 key"));
  QByteArray content = bytes;
  if (content.endsWith('\n')) content.chop(1);
  const qsizetype lastBreak = content.lastIndexOf('\n');
  const QByteArray lastLine = content.mid(lastBreak + 1);
  // lastBreak is -1 for a single-line file, whose whole text is then lastLine; with no line before
  // it there is no body that could have been signed.
  if (!lastLine.startsWith(kSignatureKey) || lastBreak < 0)
    Refuse(UpdateTexts::tr("Pitdesk.INF is not signed (its last line is not signature=...)"));
  // The body keeps its final '\n': exactly the bytes SignControlFile signed, since it appends the
  // signature line right after the body.
  const QByteArray body = content.left(lastBreak + 1);
  const QByteArray signature = DecodeBase64(lastLine.mid(kSignatureKey.size()));
  if (signature.size() != crypto_sign_BYTES) Refuse(UpdateTexts::tr("The signature of Pitdesk.INF is malformed"));
  // A non-zero result means the signature does not match the body under this key.
  if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                  reinterpret_cast<const unsigned char*>(body.constData()),
                                  static_cast<unsigned long long>(body.size()),
                                  reinterpret_cast<const unsigned char*>(publicKey.constData())) != 0)
    Refuse(UpdateTexts::tr("The signature of Pitdesk.INF does not match: it was not made with the release key "
                          "or the file was changed"));
  // Signed with the release key, so trusted; but a release that cannot be
  // read is one to tell the maker about, not an attack.
  try {
    // Any UpdateError from parsing, Refused included, is rethrown through Unusable with the same
    // message.
    return ParseBody(body);
  } catch (const UpdateError& e) {
    Unusable(e.message());
  }
}

QByteArray ControlFileBody(const ControlFile& control) {
  // Refuses a version ReadControlFile would reject, so the written body reads back.
  if (!ParseVersion(control.version))
    throw std::invalid_argument("Not a version: " + control.version.toStdString());
  QByteArray body = "version=" + control.version.toUtf8() + '\n';
  for (const QString& note : control.notes) {
    // A line break would split the note into lines the reader refuses or reads as other keys.
    if (note.contains(u'\n') || note.contains(u'\r')) throw std::invalid_argument("A note holds a line break");
    body += "notes=" + note.toUtf8() + '\n';
  }
  for (const OfferedFile& file : control.files) {
    // A space would add a field to the file= line and make ParseFileLine refuse it.
    if (!IsPlainFileName(file.name) || file.name.contains(u' '))
      throw std::invalid_argument("Not a plain file name: " + file.name.toStdString());
    body += "file=" + file.name.toUtf8() + " sha256=" + file.sha256.toHex() + " size=" +
            QByteArray::number(file.size) + '\n';
  }
  return body;
}

QByteArray SignControlFile(const QByteArray& body, const QByteArray& secretKey) {
  InitSodium();
  if (secretKey.size() != crypto_sign_SECRETKEYBYTES)
    throw std::invalid_argument("The secret key is not a 64-byte Ed25519 key");
  QByteArray signature(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(body.constData()),
                       static_cast<unsigned long long>(body.size()),
                       reinterpret_cast<const unsigned char*>(secretKey.constData()));
  // The 64-byte signature follows the body as signature=BASE64 and a line break, the shape
  // ReadControlFile splits off.
  return body + kSignatureKey + signature.toBase64() + '\n';
}

}  // namespace pitdesk::update
