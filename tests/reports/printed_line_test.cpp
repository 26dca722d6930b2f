// A printed line put together in memory gives the bytes and leaves the printer column exactly where
// the same texts and tabs sent one by one would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/printer.h"
#include "reports/functions/printed_line.h"
#include "tests/support/session.h"

namespace {

using testing_support::Session;

// A piece of a line: a text, or a tab to a column when the text is empty; with a count, that many
// copies of the text's one character (a rule).
struct Piece {
  std::string text;
  int tab = 0;
  size_t copies = 0;
};

struct Case {
  const char* name;
  std::string before;  // sent before the line is begun
  std::vector<Piece> pieces;
};

const Case kCases[] = {
    {"columns", "", {{"\x0F" "NAME", 0}, {"", 31}, {" 101 ", 0}, {"", 20}, {"X", 0}}},
    {"codes take no column", "", {{"\x1BP\x12\x0E", 0}, {"", 10}, {"T", 0}, {"\x1B\x0E", 0}, {"", 15}, {"U", 0}}},
    {"from where the line stands", "abc", {{"", 8}, {"d", 0}}},
    {"line ends inside", "", {{"one\r\n", 0}, {"", 5}, {"two", 0}, {"\r\n\r\n", 0}, {"", 3}, {"three", 0}}},
    {"an Esc at the end of a text", "", {{"ab\x1B", 0}, {"Zc", 0}, {"", 6}, {"d", 0}}},
    {"nothing", "", {}},
    {"a rule", "", {{"\x12", 0}, {"-", 0, 78}, {"", 85}, {"e", 0}}},
    {"a rule after an Esc", "", {{"ab\x1B", 0}, {"P", 0, 3}, {"", 8}, {"f", 0}}},
    {"a rule of codes", "", {{"\x0F", 0, 3}, {"", 4}, {"\x1B", 0, 3}, {"", 6}, {"g", 0}}},
    {"longer than a report's lines", "x", {{std::string(1000, 'a'), 0}, {"", 1100}, {"\x0F" + std::string(600, 'b'), 0},
                                           {"", 1800}, {"\r\n", 0}, {"", 3}, {"c", 0}}},
};

std::string SentOneByOne(const Case& c, bool end) {
  Session session;
  session.Run([&] {
    common::EndPrintJob();  // a printed line of an earlier session is forgotten
    common::LPrint(c.before);
    for (const Piece& piece : c.pieces) {
      if (piece.copies > 0) {
        common::LPrint(std::string(piece.copies, piece.text[0]));
      } else if (piece.text.empty()) {
        common::LTab(piece.tab);
      } else {
        common::LPrint(piece.text);
      }
    }
    if (end) common::LPrintLine();
    common::LTab(40);
    common::LPrint("|");
  });
  return session.host.printed;
}

std::string SentAsOneLine(const Case& c, bool end) {
  Session session;
  session.Run([&] {
    common::EndPrintJob();  // a printed line of an earlier session is forgotten
    common::LPrint(c.before);
    reports::PrintedLine line;
    for (const Piece& piece : c.pieces) {
      if (piece.copies > 0) {
        line.Repeat(piece.text[0], piece.copies);
      } else if (piece.text.empty()) {
        line.Tab(piece.tab);
      } else {
        line << piece.text;
      }
    }
    if (end) {
      line.End();
    } else {
      line.Print();
    }
    common::LTab(40);
    common::LPrint("|");
  });
  return session.host.printed;
}

TEST(PrintedLine, SameBytesAndColumnAsThePiecesSentOneByOne) {
  for (const Case& c : kCases) {
    EXPECT_EQ(SentAsOneLine(c, false), SentOneByOne(c, false)) << c.name;
    EXPECT_EQ(SentAsOneLine(c, true), SentOneByOne(c, true)) << c.name << ", ended";
  }
}

}  // namespace
