// pitdesk-sign-update: writes the signed Pitdesk.INF for a release, or makes
// a new release key pair. The secret key stays in a file the release
// engineer keeps; it is never part of the program.
#include <sodium.h>
#include <sys/stat.h>

#include <QFileInfo>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "session/atomic_file.h"
#include "session/input_file.h"
#include "update/control_file.h"
#include "update/update_keys.h"
#include "update/update_result.h"

namespace fs = std::filesystem;
using namespace pitdesk;
using namespace pitdesk::update;

namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  pitdesk-sign-update --version 1.2.0.0 --key SECRET-KEY-FILE [--notes TEXT]... [--out Pitdesk.INF] FILE...\n"
    "  pitdesk-sign-update --new-key PUBLIC-KEY-FILE SECRET-KEY-FILE\n";

// Kept apart from other errors so main adds the usage text and exits with 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

QByteArray FileBytes(const fs::path& path, std::size_t maxBytes) {
  const std::string bytes = ReadInputFile(path, maxBytes);
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Both files are checked before a key pair is made, so an existing file stops the run before
// anything is written.
int NewKey(const fs::path& publicFile, const fs::path& secretFile) {
  for (const fs::path& p : {publicFile, secretFile})
    if (fs::exists(p)) throw std::runtime_error(p.string() + " exists already; a key is never overwritten");
  const KeyPair pair = NewKeyPair();
  ::umask(077);  // only the owner may read the secret key
  WriteFileAtomically(secretFile, (pair.secretKey.toBase64() + '\n').toStdString());
  ::umask(022);
  WriteFileAtomically(publicFile, (pair.publicKey.toBase64() + '\n').toStdString());
  std::cout << "Public key (for [Update] PublicKey or the built-in default): " << pair.publicKey.toBase64().toStdString()
            << "\n";
  return 0;
}

int Sign(const std::vector<std::string>& args) {
  ControlFile control;
  fs::path keyFile, outFile = "Pitdesk.INF";
  std::vector<fs::path> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // next consumes the following word as the option's value by advancing i, so values are never
    // taken as files; --notes may be repeated.
    const auto next = [&]() -> std::string {
      if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
      return args[++i];
    };
    if (a == "--version") control.version = QString::fromStdString(next());
    else if (a == "--notes") control.notes.append(QString::fromStdString(next()));
    else if (a == "--key") keyFile = next();
    else if (a == "--out") outFile = next();
    else if (a.starts_with("--")) throw UsageError("unknown option " + a);
    else files.emplace_back(a);
  }
  if (control.version.isEmpty() || keyFile.empty() || files.empty())
    throw UsageError("--version, --key and at least one file are needed");

  // The key file is read with a 1024-byte limit and must decode to exactly
  // crypto_sign_SECRETKEYBYTES bytes, 64 for Ed25519.
  const QByteArray secretKey = DecodeKey(QString::fromLatin1(FileBytes(keyFile, 1024)));
  if (secretKey.size() != crypto_sign_SECRETKEYBYTES)
    throw std::runtime_error(keyFile.string() + " does not hold a Base64 Ed25519 secret key");
  for (const fs::path& path : files) {
    const QByteArray bytes = FileBytes(path, static_cast<std::size_t>(kMaxUpdateFileSize));
    // Each entry records the bare file name, its SHA-256 and its size; the folder it was read from
    // is dropped.
    control.files.push_back({QString::fromStdString(path.filename().string()), Sha256(bytes), bytes.size()});
  }
  const QByteArray signedText = SignControlFile(ControlFileBody(control), secretKey);
  QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, '\0');
  // A libsodium Ed25519 secret key holds its public half, so the public key is taken from it
  // rather than asked for.
  crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char*>(publicKey.data()),
                               reinterpret_cast<const unsigned char*>(secretKey.constData()));
  // Reading the signed text back with that public key runs before the write, so anything it throws
  // stops the run before the file is written.
  ReadControlFile(signedText, publicKey);  // what the program will do with it
  WriteFileAtomically(outFile, signedText.toStdString());
  std::cout << "Wrote " << outFile.string() << " for version " << control.version.toStdString() << " with "
            << control.files.size() << " files, signed by public key " << publicKey.toBase64().toStdString()
            << "\n";
  return 0;
}

}  // namespace

// Exit codes: 0 for success or --help, 2 for a usage error or no arguments, 1 for every other
// failure; UsageError is caught first because the std::exception handler would otherwise take it.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.empty() || args[0] == "--help") {
      std::cout << kUsage;
      return args.empty() ? 2 : 0;
    }
    if (args[0] == "--new-key") {
      if (args.size() != 3) throw UsageError("--new-key takes a public and a secret key file");
      return NewKey(args[1], args[2]);
    }
    return Sign(args);
  } catch (const UsageError& e) {
    std::cerr << "pitdesk-sign-update: " << e.what() << "\n" << kUsage;
    return 2;
  } catch (const UpdateError& e) {
    std::cerr << "pitdesk-sign-update: " << e.message().toStdString() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "pitdesk-sign-update: " << e.what() << "\n";
    return 1;
  }
}
