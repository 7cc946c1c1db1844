#pragma once
// Ed25519 keys for release control files, kept as Base64 text in settings
// and key files, and the digests the files are checked with.
#include <QByteArray>
#include <QString>

namespace pitdesk::update {

// The release public key built into the program (Base64).
inline const QString kReleasePublicKey = QStringLiteral("POnJxFnSclSBB08uo2XiTJR4kUfrkSHPLLHJ8wHg7qU=");

struct KeyPair {
  QByteArray publicKey;  // 32 bytes
  QByteArray secretKey;  // 64 bytes
};
KeyPair NewKeyPair();

// Strict Base64; an empty result for anything that is not.
QByteArray DecodeKey(const QString& base64);

QByteArray Sha256(const QByteArray& bytes);

}  // namespace pitdesk::update
