// The printer sink handing jobs to kvprint: "pdf:DIR" makes a PDF file of each job, "|kvprint --lp"
// gives it to lp; when either cannot take a job, the job is kept in LPT1.PRN and the printer shows
// as not ready once.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "platform/printer_sink.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/kvprint_support.h"

namespace {

using platform::PrinterSink;
using testing_support::TempDir;

// The test's current directory is the data directory, as the programs' is.
class InDirectory {
 public:
  explicit InDirectory(const std::string& path) {
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer) != nullptr) previous_ = buffer;
    EXPECT_EQ(::chdir(path.c_str()), 0);
  }
  ~InDirectory() { [[maybe_unused]] int ignored = ::chdir(previous_.c_str()); }

 private:
  std::string previous_;
};

// PATH for the test's run: only the directories given (kvprint is not among them).
class OnPath {
 public:
  explicit OnPath(const std::string& path) {
    const char* old = std::getenv("PATH");
    previous_ = old != nullptr ? old : "";
    ::setenv("PATH", path.c_str(), 1);
  }
  ~OnPath() { ::setenv("PATH", previous_.c_str(), 1); }

 private:
  std::string previous_;
};

std::vector<std::string> FilesIn(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class KvprintSinkTest : public ::testing::Test {
 protected:
  void SetUp() override { std::signal(SIGPIPE, SIG_IGN); }

  // A stand-in for CUPS' lp: it keeps its arguments and the PDF it is given, and ends with the
  // status in LP_STATUS.
  std::string FakeLp(int status) {
    std::string bin = dir.Subdirectory("bin");
    dir.Write("bin/lp", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + dir.File("lp.args") + "\"\n/bin/cat > \"" +
                            dir.File("lp.pdf") + "\"\nexit " + std::to_string(status) + "\n");
    ::chmod(dir.File("bin/lp").c_str(), 0755);
    return bin;
  }

  TempDir dir;
};

TEST_F(KvprintSinkTest, PdfDirectoryGetsEachJobAsAFileOfItsOwn) {
  InDirectory data(dir.path());
  const std::string jobs = dir.Subdirectory("printouts");
  PrinterSink sink("pdf:" + jobs);
  ASSERT_TRUE(sink.Ready());
  EXPECT_TRUE(sink.Write("GROSS INCOME DATA\r\n"));
  EXPECT_TRUE(sink.Write("\f"));
  sink.EndJob();
  EXPECT_TRUE(sink.Write("second report\r\n\f"));
  sink.EndJob();

  const auto files = FilesIn(jobs);
  ASSERT_EQ(files.size(), 2u);
  const std::regex name(R"(\d{8}-\d{6}-\d+\.pdf)");
  for (const std::string& file : files) EXPECT_TRUE(std::regex_match(file, name)) << file;
  EXPECT_FALSE(dir.Exists("LPT1.PRN")) << "nothing was kept back";
  if (!kvprint_test::HavePdftotext()) GTEST_SKIP() << "pdftotext is not installed (poppler-utils): PDF unread";
  std::vector<std::string> firstLines;
  for (const std::string& file : files) {
    firstLines.push_back(kvprint_test::LineText(kvprint_test::PdfWords(jobs + "/" + file), 1, 0, kvprint_test::kPicaPitch));
  }
  std::sort(firstLines.begin(), firstLines.end());
  EXPECT_EQ(firstLines, (std::vector<std::string>{"GROSS INCOME DATA", "second report"}));
}

TEST_F(KvprintSinkTest, PdfDirectoryThatCannotBeUsedIsNotReadyAndLosesNothing) {
  InDirectory data(dir.path());
  dir.Write("a-file", "x");
  struct Case {
    const char* what;
    std::string target;
    std::string programs;  // where kvprint is looked for
  };
  std::vector<Case> cases = {
      {"a missing directory", "pdf:" + dir.File("missing"), platform::RunningProgramDirectory()},
      {"a file, not a directory", "pdf:" + dir.File("a-file"), platform::RunningProgramDirectory()},
      {"no kvprint beside the program", "pdf:" + dir.Subdirectory("out"), dir.Subdirectory("empty")},
  };
  if (::geteuid() != 0) {
    std::string locked = dir.Subdirectory("locked");
    ::chmod(locked.c_str(), 0555);
    cases.push_back({"a directory that cannot be written", "pdf:" + locked, platform::RunningProgramDirectory()});
  }
  for (const Case& c : cases) {
    ::unlink("LPT1.PRN");
    PrinterSink sink(c.target, c.programs);
    EXPECT_FALSE(sink.Ready()) << c.what;
    // A program that prints all the same: the job is kept whole.
    EXPECT_FALSE(sink.Write("line one\r\n")) << c.what;
    EXPECT_FALSE(sink.Write("line two\f")) << c.what;
    sink.EndJob();
    EXPECT_EQ(dir.Read("LPT1.PRN"), "line one\r\nline two\f\x1B@") << c.what;
  }
}

TEST_F(KvprintSinkTest, LpGetsThePdfOnTheChosenPrinter) {
  InDirectory data(dir.path());
  {
    OnPath path(FakeLp(0));  // kvprint is found beside the running program, lp on the PATH
    PrinterSink sink("|kvprint --lp -d OFFICE");
    ASSERT_TRUE(sink.Ready());
    EXPECT_TRUE(sink.Write("STATEMENT OF ACCOUNT\r\n\f"));
    sink.EndJob();
    EXPECT_TRUE(sink.Ready());
  }
  EXPECT_EQ(dir.Read("lp.args"), "-d\nOFFICE\n-t\nkvprint\n");
  EXPECT_FALSE(dir.Exists("LPT1.PRN"));
  if (!kvprint_test::HavePdftotext()) GTEST_SKIP() << "pdftotext is not installed (poppler-utils): PDF unread";
  EXPECT_EQ(kvprint_test::LineText(kvprint_test::PdfWords(dir.File("lp.pdf")), 1, 0, kvprint_test::kPicaPitch),
            "STATEMENT OF ACCOUNT");
}

TEST_F(KvprintSinkTest, LpMissingOrFailingKeepsTheJobAndShowsThePrinterNotReady) {
  InDirectory data(dir.path());
  struct Case {
    const char* what;
    std::string path;
  };
  const Case kCases[] = {{"lp fails", FakeLp(1)}, {"no lp at all", dir.Subdirectory("nothing")}};
  for (const Case& c : kCases) {
    ::unlink("LPT1.PRN");
    OnPath path(c.path);
    PrinterSink sink("|kvprint --lp");
    ASSERT_TRUE(sink.Ready()) << c.what;
    EXPECT_TRUE(sink.Write("GROSS INCOME DATA\r\n"));
    EXPECT_TRUE(sink.Write("\f"));
    sink.EndJob();
    EXPECT_EQ(dir.Read("LPT1.PRN"), "GROSS INCOME DATA\r\n\f\x1B@") << c.what;
    EXPECT_FALSE(sink.Ready()) << c.what << ": the programs' box tells the user";
    EXPECT_TRUE(sink.Ready()) << c.what << ": the box's retry tries the printer again";
  }
}

TEST(KvprintSinkNames, PdfFilesAreNamedByDateTimeAndNumber) {
  EXPECT_EQ(platform::PdfJobName({2026, 12, 31, 9, 45, 0, 0}, 1), "20261231-094500-1.pdf");
  EXPECT_EQ(platform::PdfJobName({1996, 3, 5, 23, 59, 7, 0}, 12), "19960305-235907-12.pdf");
}

}  // namespace
