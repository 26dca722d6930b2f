// Text files: lines split at CR LF or LF, never at a CR of its own, stop at Ctrl+Z, written with CR LF.
#include <gtest/gtest.h>

#include "common/text_file.h"
#include "tests/support/session.h"

namespace {

using testing_support::Session;

// The Ctrl+Z case joins two literals because a hex escape takes every hex digit after it: in one
// literal, the C of the next line would become part of the escape.
TEST(TextFile, SplitsLines) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  } kCases[] = {
      {"cr lf", "A\r\nB\r\n", {"A", "B"}},
      {"lf only", "A\nB", {"A", "B"}},
      {"lone cr kept in its line", "A\rB\r\nC\r", {"A\rB", "C\r"}},
      {"cr cr lf", "A\r\r\nB\r\n", {"A\r", "B"}},
      {"lf cr", "A\n\rB\n", {"A", "\rB"}},
      {"empty lines kept", "A\r\n\r\nC\r\n", {"A", "", "C"}},
      {"ctrl+z ends the file", std::string("A\r\nB\x1A" "C\r\n"), {"A", "B"}},
      {"empty", "", {}},
  };
  for (const auto& c : kCases) EXPECT_EQ(common::SplitTextLines(c.text), c.lines) << c.name;
}

TEST(TextFile, WritesCrLfAndReplacesWholeFiles) {
  Session session;
  session.dir.Write("KV.CNF", "OLD\r\n");
  // Started at -1, so that a 0 below shows the call ran and succeeded.
  int written = -1, replaced = -1, read = -1;
  std::vector<std::string> lines;
  session.Run([&] {
    written = common::WriteTextLines("NEW.TXT", {"ONE", "", "\x8E"});
    replaced = common::ReplaceTextLines("KV.CNF", {"NEW"});
    // The lower-case name must find KV.CNF, and OLD must be gone from what is read.
    read = common::ReadTextLines("kv.cnf", lines);
  });
  EXPECT_EQ(written, 0);
  // The empty line becomes a bare CR LF, and the byte 8E is written unchanged.
  EXPECT_EQ(session.dir.Read("NEW.TXT"), "ONE\r\n\r\n\x8E\r\n");
  EXPECT_EQ(replaced, 0);
  EXPECT_EQ(read, 0);
  EXPECT_EQ(lines, std::vector<std::string>{"NEW"});
  EXPECT_FALSE(session.dir.Exists("KV.$$$"));
}

}  // namespace
