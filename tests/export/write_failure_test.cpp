// A workbook that cannot be written gives a clear message with the system's
// reason, leaves no file behind and leaves an existing file untouched.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "export/xls/ole_file.h"
#include "export/xls/workbook.h"

namespace pitdesk::xls {
namespace {

namespace fs = std::filesystem;

constexpr int kFailedExit = 3;

// Writes beyond the limit then fail with EFBIG instead of a signal.
void LimitFileSize(rlim_t bytes) {
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

class WriteFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pitdesk_export_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }

  // A workbook of about 100 kB.
  static Workbook Big() {
    Workbook book;
    Sheet& sheet = book.addSheet("Big");
    for (int r = 0; r < 2000; ++r)
      for (int c = 0; c < 5; ++c) sheet.writeText(c, r, "text " + std::to_string(r * 5 + c));
    return book;
  }

  // Names in the folder, to see that no temporary file stayed.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    return names;
  }

  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Writes in the child of a death test and reports the error on stderr.
  static void WriteAndReport(const Workbook& book, const fs::path& path) {
    try {
      WriteOleFile(path, "Workbook", book.biffStream());
    } catch (const WriteError& e) {
      std::cerr << e.what() << std::endl;
      std::_Exit(kFailedExit);
    }
    std::_Exit(0);
  }

  fs::path dir_;
};

TEST_F(WriteFailure, PathThatIsAFolder) {
  Workbook book = Big();
  book.setFileName(dir_);
  try {
    book.write();
    FAIL() << "no error";
  } catch (const WriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot write " + dir_.string() + ": Is a directory");
  }
  EXPECT_TRUE(entries().empty());
}

TEST_F(WriteFailure, MissingFolder) {
  Workbook book = Big();
  book.setFileName(dir_ / "missing" / "out.xls");
  EXPECT_THROW(
      {
        try {
          book.write();
        } catch (const WriteError& e) {
          EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
          throw;
        }
      },
      WriteError);
  EXPECT_TRUE(entries().empty());
}

TEST_F(WriteFailure, ReadOnlyFolder) {
  const fs::path target = dir_ / "out.xls";
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  Workbook book = Big();
  // Root may write anywhere: the child then drops to "nobody" first.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(4);
        WriteAndReport(book, target);
      },
      ::testing::ExitedWithCode(kFailedExit), "Cannot write .*out.xls: Permission denied");
  EXPECT_TRUE(entries().empty());
}

TEST_F(WriteFailure, FullDiskKeepsTheOldFile) {
  const fs::path target = dir_ / "out.xls";
  std::ofstream(target) << "old contents";
  Workbook book = Big();
  // A file-size limit makes the write fail the way a full disk does.
  EXPECT_EXIT(
      {
        LimitFileSize(16384);
        WriteAndReport(book, target);
      },
      ::testing::ExitedWithCode(kFailedExit), "Cannot write .*out.xls: File too large");
  EXPECT_EQ(entries(), std::vector<std::string>{"out.xls"});
  EXPECT_EQ(Read(target), "old contents");
}

TEST_F(WriteFailure, SuccessReplacesTheOldFile) {
  const fs::path target = dir_ / "out.xls";
  std::ofstream(target) << "old contents";
  Workbook book = Big();
  book.setFileName(target);
  book.write();
  EXPECT_EQ(entries(), std::vector<std::string>{"out.xls"});
  EXPECT_EQ(Read(target).substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

}  // namespace
}  // namespace pitdesk::xls
