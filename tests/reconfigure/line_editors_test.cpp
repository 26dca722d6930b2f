// The page header, page footer and terms editors.
#include <gtest/gtest.h>

#include "tests/reconfigure/reconfigure_fixture.h"

namespace {

using reconfigure_test::kClear;
using reconfigure_test::DefaultSettings;
using reconfigure_test::ErrorBeeps;
using reconfigure_test::RunReconfigure;
using reconfigure_test::Saved;
using reconfigure_test::Session;
using reconfigure_test::SettingsFileBytes;

namespace setting = common::setting;

TEST(PageLines, TheHeaderScreen) {
  Session session;
  // No key follows the selection, so the checks read the screen as it stands when the program
  // waits in the first field.
  RunReconfigure(session, "6{Enter}");
  const auto& host = session.host;
  EXPECT_EQ(host.Chars(3, 18, 44), "HEADER DATA - YOUR NAME, ADDRESS & TELEPHONE");
  EXPECT_EQ(host.Chars(8, 3, 8), "Line #1:");
  // Attribute 14 is yellow, used for the line labels; 15 is bright white, used for the text of the
  // lines.
  EXPECT_EQ(host.Attr(8, 3), 14);
  EXPECT_EQ(host.Chars(13, 20, 50), "Menu Appears, Select 'Page Header Information'.---");
  EXPECT_EQ(host.Attr(13, 20), 15);
  EXPECT_EQ(host.Chars(20, 12, 57), "   CHANGE or DELETE ABOVE TEXT - REPLACE WITH YOUR OWN   ");
}

TEST(PageLines, EditingTheHeaderAndFooterLines) {
  // Ten characters more than a header line holds: the first 50 are kept and each of the other ten
  // beeps, hence the 10 in its case.
  const std::string sixty(60, 'x');
  // Exactly the width of a footer line, so it is accepted whole without a beep.
  const std::string footer66(66, 'f');
  struct Case {
    const char* name;
    std::string keys;
    std::vector<std::pair<int, std::string>> saved;  // settings entry, value in KV.CNF
    int beeps;
  };
  const Case kCases[] = {
      {"Up on line 1 beeps and stays there", "6{Enter}{Up}" + kClear + "ACME{F10}", {{32, "ACME"}}, 1},
      {"F1 on line 3 keeps lines 1 and 2",
       "6{Enter}" + kClear + "ONE{Enter}" + kClear + "TWO{Enter}{F1}{F10}",
       {{32, "ONE"}, {33, "TWO"}, {34, "In These Six Lines Of Text,"}, {37, "Menu Appears, Select 'Page Header Information'."}},
       0},
      {"Esc goes on to the next line", "6{Enter}{Esc}" + kClear + "TWO{F10}", {{33, "TWO"}}, 0},
      {"Up goes back a line", "6{Enter}{Enter}{Enter}{Up}{Up}" + kClear + "FIRST{F10}",
       {{32, "FIRST"}, {33, "To Insert Your Own Personal Data"}}, 0},
      {"a header line holds 50 characters", "6{Enter}" + kClear + sixty + "{F10}", {{32, std::string(50, 'x')}}, 10},
      {"a footer line holds 66", "5{Enter}" + kClear + footer66 + "{F10}", {{38, footer66}}, 0},
      {"an emptied line stays empty", "5{Enter}{Enter}" + kClear + "{Enter}{F1}{F10}", {{39, ""}}, 0},
      {"after line 6 the menu comes back", "6{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}" + kClear + "LAST{PgDn}{F10}",
       {{37, "LAST"}}, 0},
  };
  for (const Case& c : kCases) {
    Session session;
    RunReconfigure(session, c.keys);
    // Every case leaves by F10, which saves before it starts the main program; the values below
    // are read from that saved file.
    EXPECT_EQ(session.host.startedProgram, "KV.EXE") << c.name;
    for (const auto& [entry, value] : c.saved) EXPECT_EQ(Saved(session.dir, entry), value) << c.name << ", entry " << entry;
    EXPECT_EQ(ErrorBeeps(session.host), c.beeps) << c.name;
  }
}

// Stored form depends on how the screen is left. Passing all ten terms stores them in upper case,
// padded to 25 characters, while F1 or F10 on the way keeps an edited term as typed, less its
// trailing blanks.
TEST(Terms, TheTermsScreenAndHowTermsAreStored) {
  struct Case {
    const char* name;
    std::string keys;
    int entry;
    // Trailing blanks count in the comparison: NET 60 is 6 characters, so the completed form
    // carries 19 blanks, and the form left with F1 has none.
    std::string value;
    int beeps;
  };
  // One Enter for each of the ten terms, which completes the screen and returns to the menu, where
  // F10 then saves.
  const std::string tenEnters = "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";
  const Case kCases[] = {
      {"completed: upper case, 25 characters", "11{Enter}{Enter}{Enter}{Enter}" + kClear + "net 60{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{F10}",
       setting::TermsAndConditions(4), "NET 60                   ", 0},
      {"completed: every term padded", "11{Enter}" + tenEnters + "{F10}", setting::TermsAndConditions(1),
       "PAID - CASH              ", 0},
      {"left with F1: as typed", "11{Enter}{Enter}{Enter}{Enter}" + kClear + "net 60   {F1}{F10}",
       setting::TermsAndConditions(4), "net 60", 0},
      {"Up on term 1 beeps", "11{Enter}{Up}" + kClear + "cash{F1}{F10}", setting::TermsAndConditions(1), "cash", 1},
      {"Up goes back a term", "11{Enter}{Enter}{Up}" + kClear + "cod{F10}", setting::TermsAndConditions(1), "cod", 0},
      {"a long term is cut when the screen opens", "11{Enter}{F1}{F10}", setting::TermsAndConditions(2),
       "PAID - CHECK WITHIN 30 DA", 0},
  };
  for (const Case& c : kCases) {
    Session session;
    common::SettingsTable settings = DefaultSettings();
    // 38 characters, longer than the 25 a term holds. The last case leaves with F1 without
    // reaching term 2, yet finds it saved as its first 25 characters, so opening the screen is
    // enough to cut it.
    settings[setting::TermsAndConditions(2)] = "PAID - CHECK WITHIN 30 DAYS OF RECEIPT";
    session.dir.Write("KV.CNF", SettingsFileBytes(settings));
    RunReconfigure(session, c.keys);
    EXPECT_EQ(session.host.startedProgram, "KV.EXE") << c.name;
    EXPECT_EQ(Saved(session.dir, c.entry), c.value) << c.name;
    EXPECT_EQ(ErrorBeeps(session.host), c.beeps) << c.name;
  }
}

TEST(Terms, TheScreenShowsEachTermBesideItsNumber) {
  Session session;
  RunReconfigure(session, "11{Enter}");
  const auto& host = session.host;
  EXPECT_EQ(host.Chars(3, 24, 31), " CHANGE THE TERMS & CONDITIONS ");
  EXPECT_EQ(host.Chars(17, 11, 34), "Enter New Terms For Selection #10:");
  // Term 10 is not being edited, so its 23 characters are followed by two blanks; the field being
  // edited is filled with dashes instead.
  EXPECT_EQ(host.Chars(17, 46, 25), "SPECIAL PRE-ARRANGEMENT  ");
  // 11 characters of text and 14 dashes make up the 25 of the field.
  EXPECT_EQ(host.Chars(8, 46, 25), "PAID - CASH--------------") << "term 1 is in its field";
  EXPECT_EQ(host.Attr(8, 46), 14);
}

}  // namespace
