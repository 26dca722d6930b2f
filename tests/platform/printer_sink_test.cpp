#include "platform/printer_sink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>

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

}  // namespace
}  // namespace platform
