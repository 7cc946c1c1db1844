/*
 * Tests reading and signing of the update control file. Bodies of key=value lines are signed with
 * SignControlFile under a key pair made for each test and read back with ReadControlFile, which
 * returns a ControlFile or throws an UpdateError carrying an outcome and a message. The refusal
 * helper turns that throw into its message and checks the outcome, so each case table only pairs
 * input bytes with a fragment of the expected message. Signature faults come out as Refused, bad
 * lines inside correctly signed text as Unusable, and oversized text as Failed.
 */
#include "update/control_file.h"

#include <gtest/gtest.h>

#include "update/update_keys.h"
#include "update/update_result.h"

namespace pitdesk::update {
namespace {

// 64 lowercase hex digits, the text form of a 32-byte SHA-256 value; read back, it equals
// QByteArray::fromHex(kHash).
const QByteArray kHash(64, 'a');

class ControlFileTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for every test, so each test signs with a fresh key.
  KeyPair key = NewKeyPair();

  // The message of the refusal, or "" when the text was accepted. Only a
  // missing or wrong signature means the text cannot be trusted; signed text
  // that cannot be read is unusable, and too much of it a failed download.
  QString refusal(const QByteArray& bytes, const QByteArray& publicKey = {},
                  UpdateOutcome expected = UpdateOutcome::Refused) {
    try {
      // An empty publicKey means the fixture's key, so cases can pass {}; any other key is used as
      // given, as in the 31-byte case.
      ReadControlFile(bytes, publicKey.isEmpty() ? key.publicKey : publicKey);
      return {};
    } catch (const UpdateError& e) {
      EXPECT_EQ(e.outcome(), expected) << e.message().toStdString();
      return e.message();
    }
  }
};

TEST_F(ControlFileTest, SignedFileReadsBack) {
  // Two notes lines keep their order, the second with non-ASCII UTF-8, and a file of size 0 is
  // accepted.
  const QByteArray body = "version=1.2.0.0\nnotes=Splits in colour\nnotes=Ærø\n"
                          "file=pitdesk sha256=" + kHash + " size=12\nfile=pitdesk_da.qm sha256=" + kHash +
                          " size=0\n";
  const ControlFile control = ReadControlFile(SignControlFile(body, key.secretKey), key.publicKey);
  EXPECT_EQ(control.version, "1.2.0.0");
  EXPECT_EQ(control.notes, QStringList({"Splits in colour", "Ærø"}));
  ASSERT_EQ(control.files.size(), 2u);
  EXPECT_EQ(control.files[0].name, "pitdesk");
  EXPECT_EQ(control.files[0].sha256, QByteArray::fromHex(kHash));
  EXPECT_EQ(control.files[0].size, 12);
  EXPECT_EQ(control.files[1].name, "pitdesk_da.qm");
  // ControlFileBody rebuilds the exact signed bytes, line order and final newline included.
  EXPECT_EQ(ControlFileBody(control), body);
}

TEST_F(ControlFileTest, SignatureMustBeThereAndMatch) {
  const QByteArray body = "version=1.2.0.0\nfile=pitdesk sha256=" + kHash + " size=1\n";
  const QByteArray good = SignControlFile(body, key.secretKey);
  QByteArray tampered = good;
  tampered.replace("size=1", "size=2");
  QByteArray addedLine = good;
  // The line goes in just before the signature line, so the signature is still last but no longer
  // covers what precedes it, which gives "does not match" rather than "not signed".
  addedLine.insert(body.size(), "notes=added\n");
  // Everything SignControlFile appended after the body, that is, the signature line alone.
  const QByteArray signatureLine = good.mid(body.size());

  struct Case {
    const char* what;
    QByteArray bytes;
    QByteArray publicKey;
    const char* message;
    UpdateOutcome outcome = UpdateOutcome::Refused;
  };
  // A signature line followed by any other line counts as unsigned; QByteArray(10, 'x').toBase64()
  // is valid Base64 but decodes to only 10 bytes, hence "malformed"; 70000 bytes of notes push
  // correctly signed text past 64 KiB (65536 bytes), which is a failed download, not a refusal.
  const Case cases[] = {
      {"unsigned", body, {}, "not signed"},
      {"empty", "", {}, "not signed"},
      {"only a signature", signatureLine, {}, "not signed"},
      {"signature not last", body + signatureLine + "notes=late\n", {}, "not signed"},
      {"signed by another key", SignControlFile(body, NewKeyPair().secretKey), {}, "does not match"},
      {"changed after signing", tampered, {}, "does not match"},
      {"line added after signing", addedLine, {}, "does not match"},
      {"signature not Base64", body + "signature=***\n", {}, "malformed"},
      {"signature too short", body + "signature=" + QByteArray(10, 'x').toBase64() + "\n", {}, "malformed"},
      {"public key of wrong length", good, QByteArray(31, 'k'), "32-byte"},
      {"larger than 64 KiB", SignControlFile(body + "notes=" + QByteArray(70000, 'n') + "\n", key.secretKey), {},
       "64 KiB", UpdateOutcome::Failed},
  };
  // Each case's message must contain its fragment, and the case name and full message are printed
  // on a failure.
  for (const Case& c : cases) {
    const QString message = refusal(c.bytes, c.publicKey, c.outcome);
    EXPECT_TRUE(message.contains(QLatin1String(c.message))) << c.what << ": " << message.toStdString();
  }
  EXPECT_EQ(refusal(good), "");
  // chopped(1) drops the final newline, and the text must still verify.
  EXPECT_EQ(refusal(good.chopped(1)), "") << "the last line break is optional";
}

TEST_F(ControlFileTest, MalformedLinesAreUnusableEvenWhenSigned) {
  const QByteArray file = "file=pitdesk sha256=" + kHash + " size=1\n";
  struct Case {
    QByteArray body;
    const char* message;
  };
  // Empty lines, CRLF endings and an empty key all fail the key=value form; the file line needs
  // sha256 before size and a name without spaces; uppercase or 62-digit hashes fail;
  // size=268435457 is one byte over 256 MiB (268435456).
  const Case cases[] = {
      {file, "no version"},
      {"version=1.2.0.0\n", "no files"},
      {"version=1.2.0.0\nversion=1.3.0.0\n" + file, "second version"},
      {"version=1.2.x\n" + file, "not a version"},
      {"version=1.2.0.0\n\n" + file, "key=value"},
      {"version=1.2.0.0\r\n" + file, "key=value"},
      {"=1\nversion=1.2.0.0\n" + file, "key=value"},
      {"version=1.2.0.0\nhomepage=x\n" + file, "unknown key"},
      {"version=1.2.0.0\n" + file + file, "listed twice"},
      {"version=1.2.0.0\nfile=pitdesk sha256=" + kHash + "\n", "expected \"file=NAME"},
      {"version=1.2.0.0\nfile=pitdesk size=1 sha256=" + kHash + "\n", "expected \"file=NAME"},
      {"version=1.2.0.0\nfile=pit desk sha256=" + kHash + " size=1\n", "expected \"file=NAME"},
      {"version=1.2.0.0\nfile=../pitdesk sha256=" + kHash + " size=1\n", "plain file name"},
      {"version=1.2.0.0\nfile=bin/pitdesk sha256=" + kHash + " size=1\n", "plain file name"},
      {"version=1.2.0.0\nfile=.bashrc sha256=" + kHash + " size=1\n", "plain file name"},
      {"version=1.2.0.0\nfile=a..b sha256=" + kHash + " size=1\n", "plain file name"},
      {"version=1.2.0.0\nfile=pitdesk sha256=" + QByteArray(64, 'A') + " size=1\n", "hexadecimal"},
      {"version=1.2.0.0\nfile=pitdesk sha256=" + QByteArray(62, 'a') + " size=1\n", "hexadecimal"},
      {"version=1.2.0.0\nfile=pitdesk sha256=" + kHash + " size=-1\n", "decimal"},
      {"version=1.2.0.0\nfile=pitdesk sha256=" + kHash + " size=\n", "decimal"},
      {"version=1.2.0.0\nfile=pitdesk sha256=" + kHash + " size=268435457\n", "larger than"},
      {"version=1.2.0.0\nnotes=\xff\n" + file, "UTF-8"},
  };
  for (const Case& c : cases) {
    // Every body is signed with the fixture key, so only its contents can make it unusable.
    const QString message = refusal(SignControlFile(c.body, key.secretKey), {}, UpdateOutcome::Unusable);
    EXPECT_TRUE(message.contains(QLatin1String(c.message))) << c.body.toStdString() << "-> " << message.toStdString();
  }
}

TEST(ControlFileName, OnlyPlainNames) {
  // Uppercase letters, underscores and several single dots are allowed.
  for (const char* name : {"pitdesk", "Pitdesk.exe", "pitdesk_da.qm", "a.b.c"}) EXPECT_TRUE(IsPlainFileName(name));
  // Rejected: empty, "." and "..", a leading dot, either kind of slash, and ".." anywhere in the
  // name.
  for (const char* name : {"", ".", "..", ".hidden", "a/b", "a\\b", "x..y", "/etc/passwd"})
    EXPECT_FALSE(IsPlainFileName(name)) << name;
}

}  // namespace
}  // namespace pitdesk::update
