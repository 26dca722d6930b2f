// The printer sink handing jobs to kvprint: "pdf:DIR" makes a PDF file of each job, "|kvprint --lp"
// gives it to lp; when either cannot take a job, the job is kept in LPT1.PRN and the printer shows
// as not ready once.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <thread>
#include <string>
#include <vector>

#include "platform/printer_sink.h"
#include "tests/support/in_directory.h"
#include "tests/support/kill_loop.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/kvprint_support.h"

namespace {

using platform::PrinterSink;
using testing_support::InDirectory;
using testing_support::TempDir;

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
  // The PDFs on Letter, as the tests read them, whatever the machine's own paper.
  void SetUp() override {
    std::signal(SIGPIPE, SIG_IGN);
    ::setenv("PAPERSIZE", "letter", 1);
  }
  void TearDown() override { ::unsetenv("PAPERSIZE"); }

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

// "pdf:DIR" with the programs' names: a statement run gives one PDF for each customer's statement,
// named by the day and the document, the bytes before the first document going with it; a titled
// report one PDF named by its time and title; the labels of a labels run (MIRO_LABELS) are laid out
// on the label sheet, their test labels are not.
TEST_F(KvprintSinkTest, PdfDirectoryMakesAPdfOfEachDocumentNamedForIt) {
  InDirectory data(dir.path());
  const std::string out = dir.Subdirectory("printouts");
  PrinterSink sink("pdf:" + out);
  sink.SetLabelSheet("letter-30");
  sink.JobTitle("Statements 2027-01-04");
  EXPECT_TRUE(sink.Write("\x1BP\x12"));
  sink.Document("statement-00107-CLEARWATER");
  EXPECT_TRUE(sink.Write("CLEARWATER POOLS\r\n\f"));
  sink.Document("statement-00108-SHAW");
  EXPECT_TRUE(sink.Write("SHAW\r\n\f"));
  sink.EndJob();
  sink.JobTitle("Ledger: all invoices");
  EXPECT_TRUE(sink.Write("INVOICE LIST - ALL INVOICES\r\n\f"));
  sink.EndJob();
  sink.JobTitle("Labels");
  sink.Document("test-labels");
  EXPECT_TRUE(sink.Write("XXXXXXXXXX\r\n\r\n\r\n\r\n\r\n\r\n"));
  sink.Document("labels");
  EXPECT_TRUE(sink.Write("FIRST LABEL\r\n\r\n\r\n\r\n\r\n\r\nSECOND LABEL\r\n\r\n\r\n\r\n\r\n\r\n"));
  sink.EndJob();

  const auto files = FilesIn(out);
  ASSERT_EQ(files.size(), 5u) << ::testing::PrintToString(files);
  const std::regex day(R"(\d{8})"), time(R"(\d{8}-\d{6})");
  auto named = [&](const std::string& ending) {
    auto found = std::find_if(files.begin(), files.end(), [&](const std::string& f) { return f.ends_with(ending); });
    return found == files.end() ? std::string() : out + "/" + *found;
  };
  const std::string clearwater = named("-statement-00107-CLEARWATER.pdf");
  const std::string shaw = named("-statement-00108-SHAW.pdf");
  const std::string ledger = named("-ledger-all-invoices.pdf");
  ASSERT_FALSE(clearwater.empty() || shaw.empty() || ledger.empty()) << ::testing::PrintToString(files);
  EXPECT_TRUE(std::regex_match(clearwater.substr(out.size() + 1, 8), day));
  EXPECT_TRUE(std::regex_match(ledger.substr(out.size() + 1, 15), time));
  EXPECT_FALSE(dir.Exists("LPT1.PRN"));
  if (!kvprint_test::HavePdftotext()) GTEST_SKIP() << "pdftotext is not installed (poppler-utils): PDF unread";
  auto firstLine = [](const std::string& pdf) {
    return kvprint_test::LineText(kvprint_test::PdfWords(pdf), 1, 0, kvprint_test::kPicaPitch);
  };
  EXPECT_EQ(firstLine(clearwater), "CLEARWATER POOLS");
  EXPECT_EQ(firstLine(shaw), "SHAW");
  EXPECT_EQ(kvprint_test::PdfPages(shaw), 1);
  EXPECT_EQ(firstLine(named("-test-labels.pdf")), "XXXXXXXXXX") << "test labels one-across, on the form";
  // The labels side by side in the sheet's first row.
  const auto words = kvprint_test::PdfWords(named("-labels.pdf"));
  std::vector<double> lefts;
  for (const auto& word : words) {
    if (word.text == "LABEL") lefts.push_back(word.xMin);
  }
  ASSERT_EQ(lefts.size(), 2u);
  EXPECT_GT(lefts[1] - lefts[0], 150.0) << "the second label in the next column of the sheet";
}

TEST(KvprintSinkNames, PdfFilesAreNamedByDateTimeAndNumber) {
  EXPECT_EQ(platform::PdfJobName({2026, 12, 31, 9, 45, 0, 0}, 1), "20261231-094500-1.pdf");
  EXPECT_EQ(platform::PdfJobName({1996, 3, 5, 23, 59, 7, 0}, 12), "19960305-235907-12.pdf");
}

}  // namespace

namespace {

// A program printing job after job to "pdf:DIR", killed (SIGKILL) at random moments: every file it
// leaves in DIR is a whole PDF (kvprint finishes the job it was given when the program's end closes
// its input) or the empty name it had just taken, and every job it saw end is there.
TEST(KvprintSinkCrash, ProgramKilledWhilePrintingLeavesWholePdfs) {
  std::signal(SIGPIPE, SIG_IGN);
  TempDir dir;
  std::mt19937 random(1231);
  int endedInAll = 0;
  for (int round = 0; round < 6; ++round) {
    const std::string jobs = dir.Subdirectory("round" + std::to_string(round));
    testing_support::KilledChild child([&](int report) {
      PrinterSink sink("pdf:" + jobs);
      for (int job = 0;; ++job) {
        for (int line = 0; line < 200; ++line) sink.Write("JOB " + std::to_string(job) + " LINE " + std::to_string(line) + "\r\n");
        sink.EndJob();
        char done = 1;
        if (::write(report, &done, 1) != 1) _exit(3);
      }
    });
    ASSERT_TRUE(child.Started());
    child.KillAfter(std::chrono::milliseconds(20 + random() % 200));
    const int ended = static_cast<int>(child.Reports<char>().size());
    // The last kvprint finishes on its own once its input has closed, and its hidden file goes.
    auto writing = [&] {
      bool hidden = false;
      if (DIR* d = ::opendir(jobs.c_str())) {
        while (dirent* entry = ::readdir(d)) hidden |= entry->d_name[0] == '.' && entry->d_name[1] != '\0' &&
                                                        std::string_view(entry->d_name) != "..";
        ::closedir(d);
      }
      return hidden;
    };
    for (int wait = 0; wait < 250 && writing(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(writing()) << "kvprint did not finish the job it was given, round " << round;
    int whole = 0;
    for (const std::string& name : FilesIn(jobs)) {
      std::ifstream file(jobs + "/" + name, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      const bool isWhole = bytes.rfind("%PDF-", 0) == 0 && bytes.find("%%EOF", bytes.size() - 7) != std::string::npos;
      EXPECT_TRUE(bytes.empty() || isWhole) << name << " in round " << round;
      whole += isWhole;
    }
    EXPECT_GE(whole, ended) << "round " << round;
    endedInAll += ended;
  }
  EXPECT_GT(endedInAll, 0) << "no job ended before a kill";
}

}  // namespace
