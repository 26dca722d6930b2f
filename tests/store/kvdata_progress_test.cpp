// The progress line of long kvdata commands: its text, that it shows only on a terminal and only
// after the first second, at most ten times a second, and that it is erased when the work is done.
#include <gtest/gtest.h>

#include <sstream>

#include "tools/kvdata/progress_line.h"

namespace {

// Checks the progress line in two parts: ProgressLineText as a function of counts and seconds, and
// ProgressLine writing to a string stream by a clock the test sets by hand, so nothing waits for
// real time.
TEST(KvdataProgress, TheLineSaysWhatHowFarAndHowFast) {
  struct Case {
    const char* what;
    int64_t done, total;
    double seconds;
    const char* text;
  };
  // Percentages are cut, not rounded: 999 of 1,000 gives 99%. A total of 0 has no percentage, 0.05
  // seconds is too short for a rate, and 1,200 done of 1,000 counts as 1,000 in the rate too.
  const Case kCases[] = {
      {"rebuilding the indexes", 412000, 1000000, 2.0, "rebuilding the indexes: 412,000 of 1,000,000 (41%), 206,000 a second"},
      {"checking the keys", 0, 0, 1.5, "checking the keys: 0 of 0, 0 a second"},
      {"reading the records", 999, 1000, 0.05, "reading the records: 999 of 1,000 (99%)"},
      {"checking the keys", 1200, 1000, 1.0, "checking the keys: 1,000 of 1,000 (100%), 1,000 a second"},
      {"making the demo records", 1234567, 2000000, 0.5, "making the demo records: 1,234,567 of 2,000,000 (61%), 2,469,134 a second"},
  };
  for (const Case& c : kCases) EXPECT_EQ(kvdata::ProgressLineText(c.what, c.done, c.total, c.seconds), c.text) << c.text;
}

TEST(KvdataProgress, OnlyOnATerminalAfterTheFirstSecond) {
  double now = 0;
  auto clock = [&now] { return now; };
  std::ostringstream file;
  {
    kvdata::ProgressLine line(file, false, clock);
    now = 5;
    line.Report("rebuilding the indexes", 10, 20);
  }
  EXPECT_EQ(file.str(), "") << "standard error is not a terminal";

  std::ostringstream terminal;
  now = 0;
  kvdata::ProgressLine line(terminal, true, clock);
  now = 0.5;
  line.Report("rebuilding the indexes", 10, 100);
  EXPECT_EQ(terminal.str(), "") << "the first second shows nothing";
  now = 1.5;
  line.Report("rebuilding the indexes", 60, 100);
  // The rate runs from the line's making at 0: 60 in 1.5 seconds is 40 a second.
  EXPECT_EQ(terminal.str(), "\rrebuilding the indexes: 60 of 100 (60%), 40 a second\x1b[K");
  now = 1.55;
  line.Report("rebuilding the indexes", 61, 100);
  EXPECT_EQ(terminal.str().find("61 of"), std::string::npos) << "more often than ten times a second";
  now = 2.0;
  // A new task starts its rate afresh, so its first report has a percentage but no rate.
  line.Report("checking the keys", 7, 50);
  EXPECT_NE(terminal.str().find("\rchecking the keys: 7 of 50 (14%)\x1b[K"), std::string::npos) << terminal.str();
  line.Clear();
  EXPECT_TRUE(terminal.str().ends_with("\r\x1b[K"));
  size_t length = terminal.str().size();
  line.Clear();
  EXPECT_EQ(terminal.str().size(), length) << "nothing more to erase";
}

}  // namespace
