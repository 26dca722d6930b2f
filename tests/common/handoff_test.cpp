// The hand-off file RUNWHAT.DAT: written byte for byte, read once and deleted, missing lines empty,
// and the packing-list program's reading up to the first comma.
#include <gtest/gtest.h>

#include <optional>

#include "common/handoff.h"
#include "tests/support/session.h"

namespace {

using testing_support::Session;

TEST(HandOff, WriterLaysOutThreeCrLfLines) {
  Session session;
  // Starts at -1 so that the 0 expected below can only come from WriteHandOff itself.
  int written = -1;
  session.Run([&] { written = common::WriteHandOff({"CRATEDOC", "24", "DD/MM/YY"}); });
  EXPECT_EQ(written, 0);
  EXPECT_EQ(session.dir.Read("RUNWHAT.DAT"), "CRATEDOC\r\n24\r\nDD/MM/YY\r\n");
}

TEST(HandOff, ReadersTakeTheFileOnce) {
  const struct {
    const char* name;
    const char* file;  // nullptr: no file
    bool toFirstComma;
    const char* command;
    const char* dateFormat;
  } kCases[] = {
      {"three lines", "PRINT\r\n12\r\nYY/MM/DD\r\n", false, "PRINT", "YY/MM/DD"},
      {"one line only", "INCOME\r\n", false, "INCOME", ""},
      {"empty first line", "\r\n\r\nMM/DD/YY\r\n", false, "", "MM/DD/YY"},
      {"commas kept by the reports program", "MENU,X\r\n\r\nDD/MM/YY\r\n", false, "MENU,X", "DD/MM/YY"},
      {"packing-list program reads to the first comma", "crateDoc,1\r\n12\r\nDD/MM/YY,X\r\n", true, "crateDoc",
       "DD/MM/YY"},
  };
  // Lines the file lacks read as empty text: INCOME alone gives an empty date format, while an
  // empty first line leaves the third line in its place. The second line of the file is not
  // compared in this table.
  for (const auto& c : kCases) {
    Session session;
    session.dir.Write("RUNWHAT.DAT", c.file);
    std::optional<common::HandOff> read;
    session.Run([&] { read = common::TakeHandOff(c.toFirstComma); });
    // ASSERT rather than EXPECT because read is dereferenced next; a failure here ends the whole
    // test, so the later rows do not run.
    ASSERT_TRUE(read.has_value()) << c.name;
    EXPECT_EQ(read->command, c.command) << c.name;
    EXPECT_EQ(read->dateFormat, c.dateFormat) << c.name;
    EXPECT_FALSE(session.dir.Exists("RUNWHAT.DAT")) << c.name << ": a hand-off is used once";
  }
  // A fresh session holds no RUNWHAT.DAT. The answer must then be no value at all, which differs
  // from a hand-off whose command is empty.
  Session none;
  std::optional<common::HandOff> read;
  none.Run([&] { read = common::TakeHandOff(); });
  EXPECT_FALSE(read.has_value());
}

}  // namespace
