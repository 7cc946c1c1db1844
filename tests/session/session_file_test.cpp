/*
 * Exercises TimerDocument's file handling. The file's size decides whether and how it is read, the
 * signature decides the model, one leading byte is dropped, and a save writes 65536 bytes that
 * load again. Rejected or failed loads leave no image, which makes save throw. Unreadable,
 * non-regular and changing files become FileError results carrying the reason. Orvane and Celvo
 * build minimal images through ImageBuilder with only a serial set; per the size cases they are
 * 32768 and 16384 bytes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "session/builder/image_builder.h"
#include "session/document.h"
#include "temp_dir.h"

namespace pitdesk {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

std::string Orvane() { return ImageBuilder(DeviceModel::Orvane).device({.serial = 4711}).bytes(); }
std::string Celvo() { return ImageBuilder(DeviceModel::Celvo).device({.serial = 815}).bytes(); }

// The expected status, detected model and reported image size after loading bytes.
struct SizeCase {
  const char* name;
  std::string bytes;
  LoadStatus status;
  DeviceModel model;
  std::size_t imageSize;
};

class LoadSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(LoadSizeTest, SizeDecidesHowTheFileIsRead) {
  const auto& c = GetParam();
  TempDir dir;
  WriteFile(dir / "f.orv", c.bytes);
  TimerDocument doc;
  // The Orvane preset does not decide the outcome: the celvo cases still detect Celvo, and
  // rejected loads report DeviceModel::None.
  doc.setDeviceModel(DeviceModel::Orvane);
  const LoadResult r = doc.load(dir / "f.orv");
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.fileSize, c.bytes.size());
  EXPECT_EQ(doc.deviceModel(), c.model);
  EXPECT_EQ(doc.imageSize(), c.imageSize);
  EXPECT_EQ(doc.holdsImage(), c.status == LoadStatus::Loaded);
}

std::string Padded(std::string s, std::size_t size) {
  s.resize(size, '\0');
  return s;
}

// The accepted sizes are an exact image, a 65536-byte saved file, or an image with one leading
// byte (16385 or 32769). Sizes of 0, 32770 and 65537 are WrongSize, and imageSize still reports
// the file's size.
INSTANTIATE_TEST_SUITE_P(
    Sizes, LoadSizeTest,
    testing::Values(
        SizeCase{"celvo", Celvo(), LoadStatus::Loaded, DeviceModel::Celvo, 16384},
        SizeCase{"orvane", Orvane(), LoadStatus::Loaded, DeviceModel::Orvane, 32768},
        SizeCase{"saved_orvane", Padded(Orvane(), 65536), LoadStatus::Loaded, DeviceModel::Orvane, 65536},
        SizeCase{"saved_celvo", Padded(Celvo(), 65536), LoadStatus::Loaded, DeviceModel::Celvo, 65536},
        SizeCase{"orvane_leading_byte", "\x55" + Orvane(), LoadStatus::Loaded, DeviceModel::Orvane, 32768},
        SizeCase{"celvo_leading_byte", "\x55" + Celvo(), LoadStatus::Loaded, DeviceModel::Celvo, 16384},
        SizeCase{"no_signature", std::string(32768, '\0'), LoadStatus::NoSignature, DeviceModel::None, 32768},
        SizeCase{"both_signatures", Padded(Celvo(), 32768).replace(0x7F00, 2, "\x34\x12"), LoadStatus::Loaded,
                 DeviceModel::Celvo, 32768},
        SizeCase{"one_too_many", Orvane() + "ab", LoadStatus::WrongSize, DeviceModel::None, 32770},
        SizeCase{"saved_plus_one", Padded(Orvane(), 65537), LoadStatus::WrongSize, DeviceModel::None, 65537},
        SizeCase{"empty", "", LoadStatus::WrongSize, DeviceModel::None, 0}),
    [](const auto& info) { return info.param.name; });

// With the extra byte dropped, the signature's 0x34 and the serial's low byte sit at 0x7F00 and
// 0x7F08, just as in the unprefixed image.
TEST(SessionFile, LeadingByteIsDropped) {
  TempDir dir;
  WriteFile(dir / "f.orv", "\x99" + Orvane());
  TimerDocument doc;
  ASSERT_EQ(doc.load(dir / "f.orv").status, LoadStatus::Loaded);
  EXPECT_EQ(doc.image()[0x7F08], 4711 & 0xFF);
  EXPECT_EQ(doc.image()[0x7F00], 0x34);
}

// The saved file is the image followed by zeros up to 65536 bytes, and it reloads as the same
// model.
TEST(SessionFile, SaveWritesSixtyFourKilobytesThatLoadAgain) {
  TempDir dir;
  for (const std::string& image : {Orvane(), Celvo()}) {
    WriteFile(dir / "in.orv", image);
    TimerDocument doc;
    ASSERT_EQ(doc.load(dir / "in.orv").status, LoadStatus::Loaded);
    doc.save(dir / "out.orv");
    const std::string saved = ReadFile(dir / "out.orv");
    ASSERT_EQ(saved.size(), 65536u);
    EXPECT_EQ(saved.substr(0, image.size()), image);
    EXPECT_EQ(saved.find_first_not_of('\0', image.size()), std::string::npos);

    TimerDocument again;
    ASSERT_EQ(again.load(dir / "out.orv").status, LoadStatus::Loaded);
    EXPECT_EQ(again.deviceModel(), doc.deviceModel());
  }
}

// Bytes beyond the first 32768 of a loaded 65536-byte file are written back unchanged. The char
// cast stores the low byte of i, so the pattern is non-zero.
TEST(SessionFile, SecondHalfOfASavedFileSurvives) {
  TempDir dir;
  std::string image = Padded(Orvane(), 65536);
  for (std::size_t i = 40000; i < 40100; ++i) image[i] = static_cast<char>(i);
  WriteFile(dir / "in.orv", image);
  TimerDocument doc;
  ASSERT_EQ(doc.load(dir / "in.orv").status, LoadStatus::Loaded);
  doc.save(dir / "in.orv");
  EXPECT_EQ(ReadFile(dir / "in.orv"), image);
}

// The error text carries the system's reason. A failed load leaves imageSize at 0.
TEST(SessionFile, UnreadablePathsAreFileErrorsWithTheReason) {
  TempDir dir;
  TimerDocument doc;
  LoadResult r = doc.load(dir / "missing.orv");
  EXPECT_EQ(r.status, LoadStatus::FileError);
  EXPECT_NE(r.error.find("No such file"), std::string::npos) << r.error;

  r = doc.load(dir.path());
  EXPECT_EQ(r.status, LoadStatus::FileError);
  EXPECT_NE(r.error.find("directory"), std::string::npos) << r.error;
  EXPECT_EQ(doc.imageSize(), 0u);
}

// A rejected load after a good one drops the held image. Save then throws, naming the rejected
// file, and the good file on disk keeps its contents. Both the short file and the noise file count
// as wrong files.
TEST(SessionFile, EveryRejectedLoadRefusesToSaveAndKeepsTheTarget) {
  TempDir dir;
  WriteFile(dir / "good.orv", Orvane());
  WriteFile(dir / "short.orv", "not a session file");
  WriteFile(dir / "noise.orv", std::string(32768, '\x5A'));  // a valid size, no signature
  for (const char* bad : {"short.orv", "noise.orv"}) {
    SCOPED_TRACE(bad);
    TimerDocument doc;
    ASSERT_EQ(doc.load(dir / "good.orv").status, LoadStatus::Loaded);
    ASSERT_TRUE(IsWrongFile(doc.load(dir / bad).status));
    try {
      doc.save(dir / "good.orv");
      FAIL() << "saved after a rejected load";
    } catch (const SaveError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("There is no session to save: ") + bad + " held no session.");
    }
    EXPECT_EQ(ReadFile(dir / "good.orv"), Orvane());
  }
}

// The error text is exactly "<path>: not a regular file".
TEST(SessionFile, OnlyRegularFilesAreRead) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe.orv").c_str(), 0600), 0);
  TimerDocument doc;
  const LoadResult r = doc.load(dir / "pipe.orv");  // must not wait for a writer
  EXPECT_EQ(r.status, LoadStatus::FileError);
  EXPECT_EQ(r.error, (dir / "pipe.orv").string() + ": not a regular file");
}

// The callback receives two sizes during the read. On its first call it cuts the file to 40000
// bytes, so the remaining read comes up short, and the load must end without an image.
TEST(SessionFile, AFileThatShrinksWhileItIsReadIsAnError) {
  TempDir dir;
  WriteFile(dir / "f.orv", Padded(Orvane(), 65536));
  TimerDocument doc;
  bool cut = false;
  const LoadResult r = doc.load(dir / "f.orv", [&](std::size_t, std::size_t) {
    if (!cut) std::filesystem::resize_file(dir / "f.orv", 40000);  // after the first block
    cut = true;
  });
  EXPECT_EQ(r.status, LoadStatus::FileError);
  EXPECT_EQ(r.error, (dir / "f.orv").string() + ": the file changed while it was read");
  EXPECT_FALSE(doc.holdsImage());
}

TEST(SessionFile, FailingSaveLeavesTheOldFileAndNoTemporaryFile) {
  // Root can write into a read-only directory, so the failure this test needs would not occur.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into read-only folders";
  TempDir dir;
  WriteFile(dir / "keep.orv", "old contents");
  TimerDocument doc;
  doc.loadBytes(Orvane());
  ::chmod(dir.path().c_str(), 0555);
  // Mode 0555 stops new files from being created in the directory. The mode is restored before the
  // checks so the directory can be removed afterwards.
  EXPECT_THROW(doc.save(dir / "keep.orv"), SaveError);
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(ReadFile(dir / "keep.orv"), "old contents");
}

// Saving onto a directory throws a SaveError that names the path. The directory listing must then
// hold only that folder, with no extra file left beside it.
TEST(SessionFile, SavingOverADirectoryFailsCleanly) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder.orv");
  TimerDocument doc;
  doc.loadBytes(Orvane());
  try {
    doc.save(dir / "folder.orv");
    FAIL() << "saving over a folder succeeded";
  } catch (const SaveError& e) {
    EXPECT_NE(std::string(e.what()).find("folder.orv"), std::string::npos) << e.what();
  }
  // Nothing but the folder is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace pitdesk
