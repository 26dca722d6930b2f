#include "platform/printer_sink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/job_marks.h"
#include "tests/support/in_directory.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

using testing_support::InDirectory;
using testing_support::TempDir;

class PrinterSinkTest : public ::testing::Test {
 protected:
  // As on the terminal, a command that has gone shows as a failed write, not a killed program.
  void SetUp() override { std::signal(SIGPIPE, SIG_IGN); }

  // A print command of the test's own: it writes each job it is given into the file named by its
  // argument, replacing the file's content.
  std::string Command() const {
    std::string script = dir.File("print-job");
    dir.Write("print-job", "#!/bin/sh\nexec cat > \"$1\"\n");
    ::chmod(script.c_str(), 0755);
    return script;
  }

  TempDir dir;
};

TEST_F(PrinterSinkTest, ByDefaultAppendsRawBytesToLpt1PrnOfTheCurrentDirectory) {
  InDirectory data(dir.path());
  dir.Write("LPT1.PRN", "old job\f");
  const std::string printerCodes("\x1B" "P\0\xC4\f", 5);  // 10 cpi, a NUL, a frame line, form feed
  PrinterSink sink("");
  ASSERT_TRUE(sink.Ready());
  EXPECT_TRUE(sink.Write("\x0F" "condensed\r\n"));
  EXPECT_TRUE(sink.Write(printerCodes));
  sink.EndJob();
  EXPECT_EQ(dir.Read("LPT1.PRN"), "old job\f\x0F" "condensed\r\n" + printerCodes + "\x1B@");
}

TEST_F(PrinterSinkTest, NamedFileTakesEveryJobInTurn) {
  std::string file = dir.File("printer.out");
  PrinterSink sink(file);
  EXPECT_TRUE(sink.Write("first\r\n"));
  sink.EndJob();
  EXPECT_TRUE(sink.Write("second\r\n"));
  sink.EndJob();
  // Each job ends with the printer's "initialise", the mark by which the jobs are told apart.
  EXPECT_EQ(dir.Read("printer.out"), "first\r\n\x1B@second\r\n\x1B@");
}

TEST_F(PrinterSinkTest, CommandGetsEachJobOnItsInputAndIsWaitedForAtTheEnd) {
  PrinterSink sink("|  " + Command() + "   " + dir.File("job.out") + " ");
  ASSERT_TRUE(sink.Ready());
  EXPECT_TRUE(sink.Write("page one\f"));
  EXPECT_TRUE(sink.Write("page two\f"));
  sink.EndJob();
  EXPECT_EQ(dir.Read("job.out"), "page one\fpage two\f");
  // The next job is a run of the command of its own.
  EXPECT_TRUE(sink.Write("next job\f"));
  sink.EndJob();
  EXPECT_EQ(dir.Read("job.out"), "next job\f");
}

TEST_F(PrinterSinkTest, JobEndsAfterSecondsWithoutOutput) {
  PrinterSink sink("|" + Command() + " " + dir.File("job.out"));
  EXPECT_TRUE(sink.Write("report"));
  auto written = PrinterSink::Clock::now();
  sink.EndIdleJob(written + PrinterSink::kIdleEnd / 2);
  EXPECT_TRUE(sink.JobRunning());
  sink.EndIdleJob(written + PrinterSink::kIdleEnd + std::chrono::seconds(1));
  EXPECT_FALSE(sink.JobRunning());
  EXPECT_EQ(dir.Read("job.out"), "report");
}

TEST_F(PrinterSinkTest, SinkThatCannotBeOpenedIsNotReady) {
  InDirectory data(dir.path());  // a job that cannot be printed is kept in LPT1.PRN here
  std::string subdirectory = dir.Subdirectory("spool");
  struct Case {
    const char* what;
    std::string target;
  };
  const Case kCases[] = {
      {"file in a missing directory", dir.File("missing/LPT1.PRN")},
      {"a directory", subdirectory},
      {"command not on the PATH", "|no-such-print-command-here -o raw"},
      {"command that is not executable", "|" + dir.File("missing-command")},
      {"no command at all", "|   "},
  };
  for (const Case& c : kCases) {
    PrinterSink sink(c.target);
    EXPECT_FALSE(sink.Ready()) << c.what;
    EXPECT_FALSE(sink.Write("lost")) << c.what;
  }
}

TEST_F(PrinterSinkTest, CommandThatStopsReadingFailsTheRestOfTheJob) {
  InDirectory data(dir.path());
  PrinterSink sink("|true");
  ASSERT_TRUE(sink.Ready());
  // More than a pipe holds: the write fails once the command has ended without reading.
  EXPECT_FALSE(sink.Write(std::string(1 << 20, 'x')));
  EXPECT_FALSE(sink.Ready());
  EXPECT_FALSE(sink.Write("more")) << "a job with a hole in it is not printed on";
  sink.EndJob();
  EXPECT_EQ(dir.Read("LPT1.PRN"), std::string(1 << 20, 'x') + "more\x1B@") << "the job is kept whole";
  EXPECT_FALSE(sink.Ready()) << "the printer shows as not ready once after a job it kept";
  EXPECT_TRUE(sink.Ready());
}

// A capture file holds the printer bytes as they were sent; a job with a title or documents ends
// with the records of its mark before the Esc "@", which say its title and where each document
// begins; a job without either ends with Esc "@" alone, as before.
TEST_F(PrinterSinkTest, CaptureFileKeepsTheBytesAndMarksEachJobWithItsTitleAndDocuments) {
  PrinterSink sink(dir.File("capture.prn"));
  sink.JobTitle("Statements 2027-01-04");
  sink.Document("statement-00107-CLEARWATER");
  EXPECT_TRUE(sink.Write("first\f"));
  sink.Document("statement-00108-SHAW");
  EXPECT_TRUE(sink.Write("second\f"));
  sink.EndJob();
  EXPECT_TRUE(sink.Write("plain\f"));
  sink.EndJob();

  const std::string capture = dir.Read("capture.prn");
  const std::string marks = capture.substr(13, capture.find("plain") - 13);
  EXPECT_EQ(capture.substr(0, 13), "first\fsecond\f");
  ASSERT_TRUE(marks.ends_with(kJobEndMark));
  JobMarks read;
  for (size_t at = 0; at + 5 <= marks.size() && marks.compare(at, 3, kJobRecordStart) == 0;) {
    const size_t length = static_cast<uint8_t>(marks[at + 3]) + 256u * static_cast<uint8_t>(marks[at + 4]);
    EXPECT_TRUE(TakeJobRecord(std::string_view(marks).substr(at + 5, length), read));
    at += 5 + length;
  }
  EXPECT_EQ(read.title, "Statements 2027-01-04");
  EXPECT_EQ(read.began.size(), 15u);
  ASSERT_EQ(read.documents.size(), 2u);
  EXPECT_EQ(read.documents[0].offset, 0u);
  EXPECT_EQ(read.documents[1].offset, 6u);
  EXPECT_EQ(read.documents[1].name, "statement-00108-SHAW");
  EXPECT_TRUE(capture.ends_with("plain\f" + std::string(kJobEndMark))) << "an unnamed job's mark is Esc @ alone";
}

// The idle end of a job does not come while the report that named it runs (it may wait for the
// user's answer); it ends with the report, and a job without a title still ends when idle.
TEST_F(PrinterSinkTest, ANamedReportsJobDoesNotEndWhenIdle) {
  PrinterSink sink(dir.File("capture.prn"));
  sink.JobTitle("Labels");
  EXPECT_TRUE(sink.Write("test labels\r\n"));
  sink.EndIdleJob(PrinterSink::Clock::now() + PrinterSink::kIdleEnd * 10);
  EXPECT_TRUE(sink.JobRunning());
  sink.EndJob();
  EXPECT_FALSE(sink.JobRunning());
  EXPECT_TRUE(sink.Write("unnamed\r\n"));
  sink.EndIdleJob(PrinterSink::Clock::now() + PrinterSink::kIdleEnd * 2);
  EXPECT_FALSE(sink.JobRunning());
}

// A command gets the job's title in MIRO_JOB_TITLE (as UTF-8).
TEST_F(PrinterSinkTest, CommandGetsTheJobsTitle) {
  const std::string script = dir.File("title-job");
  dir.Write("title-job", "#!/bin/sh\nprintf '%s' \"$MIRO_JOB_TITLE\" > \"$1\"\ncat > /dev/null\n");
  ::chmod(script.c_str(), 0755);
  PrinterSink sink("|" + script + " " + dir.File("title.out"));
  sink.JobTitle("Statement 2027-01-04 CAF\x90");
  EXPECT_TRUE(sink.Write("x\f"));
  sink.EndJob();
  EXPECT_EQ(dir.Read("title.out"), "Statement 2027-01-04 CAF\xC3\x89");
}

TEST(PrinterJobNames, PdfFilesAreNamedByTimeAndTitleOrByDayAndDocument) {
  struct Case {
    const char* title;
    const char* document;
    int attempt;
    const char* name;
  };
  const Case kCases[] = {
      {"Statements 2027-01-04", "", 1, "20270104-094500-statements.pdf"},
      {"Ledger: all invoices", "", 2, "20270104-094500-ledger-all-invoices-2.pdf"},
      {"", "", 3, "20270104-094500-3.pdf"},
      {"Statements 2027-01-04", "statement-00107-CLEARWATER POOLS", 1,
       "20270104-statement-00107-CLEARWATER-POOLS.pdf"},
      {"Statements 2027-01-04", "statement-00120-O'BRIEN", 2, "20270104-statement-00120-O-BRIEN-2.pdf"},
      {"Statement", "statement-00099-(CASH CUSTOMER)", 1, "20270104-statement-00099-CASH-CUSTOMER.pdf"},
      {"", "statement-00001-M\x9A" "LLER/../..", 1, "20270104-statement-00001-MULLER.pdf"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(PdfFileName("20270104-094500", c.title, c.document, c.attempt), c.name) << c.title << c.document;
  }
}

}  // namespace
}  // namespace platform
