/*
 * Wraps libsodium for making signing key pairs and SHA-256 digests, starting the library in each
 * call, and decodes Base64 key text strictly.
 */
#include "update/update_keys.h"

#include <sodium.h>

#include "update/sodium_init.h"

namespace pitdesk::update {

KeyPair NewKeyPair() {
  InitSodium();
  // Buffers are sized by libsodium's constants and filled in place.
  KeyPair pair{QByteArray(crypto_sign_PUBLICKEYBYTES, '\0'), QByteArray(crypto_sign_SECRETKEYBYTES, '\0')};
  crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                      reinterpret_cast<unsigned char*>(pair.secretKey.data()));
  return pair;
}

QByteArray DecodeKey(const QString& base64) {
  // Surrounding spaces are dropped first; any other invalid character makes the decoding fail and
  // the result empty.
  const auto decoded =
      QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  return decoded ? *decoded : QByteArray();
}

QByteArray Sha256(const QByteArray& bytes) {
  InitSodium();
  QByteArray digest(crypto_hash_sha256_BYTES, '\0');
  crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()),
                     reinterpret_cast<const unsigned char*>(bytes.constData()),
                     static_cast<unsigned long long>(bytes.size()));
  return digest;
}

}  // namespace pitdesk::update
