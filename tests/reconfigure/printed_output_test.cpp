// The printed output settings: the overview, its items and their refusals.
#include <gtest/gtest.h>

#include "tests/reconfigure/reconfigure_fixture.h"

namespace {

using reconfigure_test::ErrorBeeps;
using reconfigure_test::Row;
using reconfigure_test::RunReconfigure;
using reconfigure_test::Saved;
using reconfigure_test::Session;
using reconfigure_test::Shows;

namespace setting = common::setting;

// Scripted keys open menu selection 7, and the outcome is read from the cells left on the screen,
// from recorded snapshots or from the entries in KV.CNF. The default overview is checked first,
// then a table of key scripts with the values they store, then the overview again after changes.
// Stored values are read only after a last F10 has left the overview, whereas the screen tests
// look while the program is still running. A session serves one key script, so no setting carries
// over to the next.
TEST(PrintedOutput, TheOverviewOfADefaultConfiguration) {
  Session session;
  RunReconfigure(session, "7{Enter}");
  const auto& host = session.host;
  EXPECT_EQ(host.Chars(4, 8, 65), "TYPES OF PRINTED OUTPUT" + std::string(35, ' ') + "SETTING");
  const char* kRows[] = {
      "COMMENT LINES -  Center The 5 Invoice 'COMMENT' Lines.....   NO ",
      "DOUBLE WIDE ---  Use Double-Wide Print In Page Headings...   NO ",
      "ENVELOPE ------  Use Window Envelopes On Invoice/Statemts.   NO ",
      "GRAPHICS ------  Use Graphic Characters In Page Headings..   NO ",
      "LAST LINE -----  Change Last Line On Invoice..............      ",
      "PAPER ---------  Use Pre-Printed Letterhead Stationery....   NO ",
      "MONEY ---------  Invoice Query About Currency Conversion..   YES",
  };
  // The rows run from 6 to 12: row++ passes the current row and then steps on, so kRows has to
  // stay in screen order.
  int row = 6;
  for (const char* text : kRows) EXPECT_EQ(host.Chars(row++, 8, 64), text);
  EXPECT_EQ(host.Attr(6, 8), 14);
  // Column 25 is where the description begins, 17 characters after the item's name at column 8,
  // and it has a different attribute.
  EXPECT_EQ(host.Attr(6, 25), 7);
  EXPECT_TRUE(Shows(host.Line(15), "Enter The 1st 'LETTER' Of Your Selection: "));
}

TEST(PrintedOutput, EachItemAndWhatItStores) {
  struct Case {
    const char* keys;  // after "7{Enter}"; the overview is left with F10 afterwards
    // Entry number and exact text, trailing blanks included. Entries that are not listed are not
    // compared.
    std::vector<std::pair<int, std::string>> saved;
    int beeps;
  };
  const std::string line = "\xC4", shade = "\xB1", block = "\xDB", bars = "\xF0";
  const Case kCases[] = {
      {"CY", {{setting::CenterCommentLines, "YES"}}, 1},
      {"CN", {{setting::CenterCommentLines, "NO "}}, 1},
      {"C{Enter}Y", {{setting::CenterCommentLines, "YES"}}, 2},
      {"C{Esc}", {{setting::CenterCommentLines, "NO"}}, 1},
      {"C{F10}", {{setting::CenterCommentLines, "NO"}}, 1},
      {"DY", {{setting::DoubleWideHeadings, "YES"}}, 1},
      {"MN", {{setting::CurrencyQuery, "NO "}}, 1},
      {"GCA", {{setting::HorizontalLineChar, line}, {setting::LeftFillerChar, shade}, {setting::RightFillerChar, shade}}, 0},
      {"GCB", {{setting::LeftFillerChar, block}}, 0},
      {"GCC", {{setting::RightFillerChar, bars}}, 0},
      {"G{Esc}D", {{setting::HorizontalLineChar, "="}, {setting::LeftFillerChar, "\\"}, {setting::RightFillerChar, "/"}}, 0},
      {"GCE", {{setting::LeftFillerChar, "<"}, {setting::RightFillerChar, ">"}}, 0},
      {"GCAGCF", {{setting::HorizontalLineChar, "-"}, {setting::LeftFillerChar, "|"}, {setting::RightFillerChar, "|"}}, 0},
      {"GQ", {{setting::HorizontalLineChar, "-"}}, 0},
      {"GCxZ{F10}", {{setting::HorizontalLineChar, "-"}}, 2},
      {"L{Home}{CtrlEnd}Thank you!   {Enter}", {{setting::InvoiceLastLine, "Thank you!"}}, 0},
      {"L{Home}{CtrlEnd}{F1}", {{setting::InvoiceLastLine, ""}}, 0},
      {"PA", {{setting::UseLetterhead, "YES"}, {setting::InvoiceStartLine, "0"}}, 0},
      {"PB15{Enter}", {{setting::UseLetterhead, "NO "}, {setting::InvoiceStartLine, "15"}}, 0},
      {"PB16{Enter}9{Enter}", {{setting::InvoiceStartLine, "9"}}, 1},
      {"PB{Esc}", {{setting::UseLetterhead, "NO "}, {setting::InvoiceStartLine, ""}}, 0},
      {"P{Esc}", {{setting::UseLetterhead, "YES"}, {setting::InvoiceStartLine, "0"}}, 0},
      {"EA7{Enter}", {{setting::AddressTabPosition, "7"}}, 0},
      {"EA07{Enter}", {{setting::AddressTabPosition, "7"}}, 0},
      {"EA46{Enter}0{Enter}45{Enter}", {{setting::AddressTabPosition, "45"}}, 2},
      {"EA7{Enter}EA{Enter}", {{setting::AddressTabPosition, "1"}}, 0},
      {"EA7{Enter}EB", {{setting::AddressTabPosition, "1"}}, 0},
      {"E{F1}", {{setting::AddressTabPosition, "1"}}, 0},
  };
  for (const Case& c : kCases) {
    Session session;
    // The added F10 has to arrive on the overview. For C{F10} the first F10 only closes the item,
    // and this second one saves and leaves.
    RunReconfigure(session, std::string("7{Enter}") + c.keys + "{F10}");
    EXPECT_EQ(session.host.startedProgram, "KV.EXE") << c.keys << ": F10 on the overview leaves";
    for (const auto& [entry, value] : c.saved) EXPECT_EQ(Saved(session.dir, entry), value) << c.keys << ", entry " << entry;
    EXPECT_EQ(ErrorBeeps(session.host), c.beeps) << c.keys;
  }
}

TEST(PrintedOutput, TheOverviewShowsWhatTheItemsChanged) {
  Session session;
  // Four items are changed in one run without leaving the program, so the snapshot shows the
  // overview redrawn from settings that are still in memory.
  RunReconfigure(session, "7{Enter}GCAEA12{Enter}PB3{Enter}CY{Snap}");
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  const std::string& screen = session.host.snapshots[0];
  EXPECT_TRUE(Shows(Row(screen, 6), "Lines.....   YES")) << screen;
  // Tab position 12 counts as window envelopes in use; the default position 1 shows as NO.
  EXPECT_TRUE(Shows(Row(screen, 8), "Statemts.   YES"));
  EXPECT_TRUE(Shows(Row(screen, 9), "Headings..   YES"));
  // The column shows the reverse of the stored letterhead setting: PB stores UseLetterhead as "NO
  // ", and the overview then says YES for pre-printed stationery.
  EXPECT_TRUE(Shows(Row(screen, 11), "Stationery....   YES"));
}

TEST(PrintedOutput, F1AndF10OnAnItemScreenComeBackToTheOverview) {
  // "GC{F10}" starts two screens deep and still has to land on the overview, not on the graphics
  // screen in between.
  for (const char* keys : {"G{F10}", "GC{F10}", "P{F10}", "E{F1}", "L{F10}", "D{F10}"}) {
    Session session;
    RunReconfigure(session, std::string("7{Enter}") + keys + "{Snap}");
    ASSERT_EQ(session.host.snapshots.size(), 1u) << keys;
    EXPECT_TRUE(Shows(session.host.snapshots[0], "TYPES OF PRINTED OUTPUT")) << keys;
    // An F10 that was also taken by the overview would have started the next program.
    EXPECT_TRUE(session.host.startedProgram.empty()) << keys;
  }
}

TEST(PrintedOutput, TheFrameStyleSamples) {
  Session session;
  RunReconfigure(session, "7{Enter}GC");
  const auto& host = session.host;
  // Each sample line is 74 characters, centred from column 3.
  EXPECT_EQ(host.Chars(13, 3, 74),
            "A - " + std::string(28, '\xB1') + std::string(10, ' ') + "D - " + std::string(14, '\\') + std::string(14, '/'));
  EXPECT_EQ(host.Chars(21, 3, 4), "C - ");
  // The right half starts at column 45: 3 + 4 for the label + 28 sample characters + 10 blanks.
  EXPECT_EQ(host.Chars(21, 45, 32), "F - " + std::string(28, '|'));
  EXPECT_EQ(host.Attr(13, 3), 112);
  EXPECT_TRUE(Shows(host.Line(6), "MAKE YOUR SELECTION (A/B/C/D/E/F): "));
}

}  // namespace
