// The main menu: its screen, the selection field's refusals, what each selection opens, and F10.
#include <gtest/gtest.h>

#include "common/program_state.h"
#include "tests/reconfigure/reconfigure_fixture.h"

namespace {

using reconfigure_test::ErrorBeeps;
using reconfigure_test::FileLines;
using reconfigure_test::Row;
using reconfigure_test::RunReconfigure;
using reconfigure_test::Session;
using reconfigure_test::Shows;

TEST(MainMenu, TheThreeColumnsAndTheSelectionField) {
  Session session;
  // With no keys the program stops at its first wait, and the checks read the untouched menu from
  // the host.
  RunReconfigure(session, "");
  const auto& host = session.host;
  EXPECT_EQ(host.Chars(2, 22, 37), " MIRO-PLUS 3.6 - RECONFIGURE PROGRAM ");
  // 112 is hexadecimal 70, black on light grey, so the title stands in reverse video.
  EXPECT_EQ(host.Attr(2, 22), 112);
  EXPECT_EQ(host.Chars(5, 5, 71), "   RUN FILES             SETTINGS                    FUNCTIONS         ");
  EXPECT_EQ(host.Chars(7, 6, 13), "Miro-Plus.. 1");
  EXPECT_EQ(host.Chars(10, 6, 13), "Pack Lists. 4");
  EXPECT_EQ(host.Chars(13, 22, 27), "Terms & Conditions...... 11");
  EXPECT_EQ(host.Chars(11, 52, 22), "Set Time & Date.... 16");
  // The item texts in yellow, their numbers in white.
  EXPECT_EQ(host.Attr(7, 6), 14);
  // The item is 13 characters from column 6, so its number is in column 18.
  EXPECT_EQ(host.Attr(7, 18), 15);
  EXPECT_EQ(host.Attr(9, 47), 15);
  EXPECT_EQ(host.Attr(12, 46), 14);
  // Numbers in the middle column start at column 47. In row 12 the number has two digits, so 47
  // and 48 must both be white, while the blank before them at 46 keeps the yellow of the text.
  EXPECT_EQ(host.Attr(12, 47), 15);
  EXPECT_EQ(host.Attr(12, 48), 15);
  EXPECT_EQ(host.Attr(11, 72), 15);
  EXPECT_EQ(host.Chars(17, 10, 59), "(Press 'F-10' Key To Save All Settings & Exit This Program)");
  EXPECT_EQ(host.Chars(20, 21, 40), "Enter The 'NUMBER' Of Your Selection: --");
  EXPECT_EQ(host.Line(25).substr(0, 20), " F1 = Previous Menu ");
}

TEST(MainMenu, RefusedSelectionsBeepAndTheFieldIsOfferedAgain) {
  struct Case {
    // Selections run from 1 to 16, so 0 and 17 are the nearest refusals on either side. F1 is
    // refused even after a valid 7, as the main menu has no menu before it.
    const char* keys;
    // One beep for each refusal: 0, the empty field and 17 in the last case give 3.
    int beeps;
  };
  const Case kCases[] = {
      {"0{Enter}", 1},  {"17{Enter}", 1}, {"{Enter}", 1}, {"{F1}", 1},
      {"7{F1}", 1},     {"99{Up}", 1},    {"0{Enter}{Enter}17{Enter}", 3},
  };
  for (const Case& c : kCases) {
    Session session;
    RunReconfigure(session, std::string(c.keys) + "{Snap}");
    EXPECT_EQ(ErrorBeeps(session.host), c.beeps) << c.keys;
    ASSERT_EQ(session.host.snapshots.size(), 1u) << c.keys;
    // The two dashes show that the refused digits were cleared from the field, not left for the
    // next try to add to.
    EXPECT_TRUE(Shows(Row(session.host.snapshots[0], 20), "Enter The 'NUMBER' Of Your Selection: --")) << c.keys;
    EXPECT_TRUE(session.host.startedProgram.empty()) << c.keys;
  }
}

TEST(MainMenu, EachSelectionOpensItsScreenAndF1ComesBack) {
  struct Case {
    // For 13 this takes two more keys: C passes the warning and Esc leaves the file unchosen,
    // which is why the expected question has two blanks where a file name would stand.
    const char* keys;  // up to the screen's first input
    const char* shows;
  };
  const Case kCases[] = {
      {"5{Enter}", "FOOTER DATA - MOTTOS, THANK YOU MESSAGES, ETC."},
      {"6{Enter}", "HEADER DATA - YOUR NAME, ADDRESS & TELEPHONE"},
      {"7{Enter}", "TYPES OF PRINTED OUTPUT"},
      {"8{Enter}", "SET STARTING NUMBERS & COPIES"},
      {"9{Enter}", " RENAME ALL SALES CATEGORIES "},
      {"10{Enter}", "SALES TAX CHARGES"},
      {"11{Enter}", " CHANGE THE TERMS & CONDITIONS "},
      {"12{Enter}", "Make Your Selection: (A/B/C):"},
      {"13{Enter}C{Esc}", "DELETE  - Are You Sure? (Y/N):"},
      {"16{Enter}", "Enter A NUMBER For Your Date Format:"},
  };
  for (const Case& c : kCases) {
    Session session;
    // One snapshot on the opened screen and one after F1, so the same run shows both the way in
    // and the way back.
    RunReconfigure(session, std::string(c.keys) + "{Snap}{F1}{Snap}");
    ASSERT_EQ(session.host.snapshots.size(), 2u) << c.keys;
    EXPECT_TRUE(Shows(session.host.snapshots[0], c.shows)) << c.keys << "\n" << session.host.snapshots[0];
    EXPECT_TRUE(Shows(session.host.snapshots[1], "Enter The 'NUMBER' Of Your Selection: --")) << c.keys;
    // Finding the menu's prompt is not enough: the screen's own text must be gone as well, or the
    // menu was drawn over it.
    EXPECT_FALSE(Shows(session.host.snapshots[1], c.shows)) << c.keys << ": the menu is drawn again";
    EXPECT_TRUE(session.host.startedProgram.empty()) << c.keys;
  }
}

TEST(MainMenu, TheRunFilesStartTheirProgramsAndF10StartsTheMainProgram) {
  struct Case {
    // In 12{F10} the digits are typed but not entered, so F10 leaves the program and the restore
    // screen is not opened.
    const char* keys;
    const char* program;
  };
  const Case kCases[] = {
      {"1{Enter}", "KV.EXE"},
      {"2{Enter}", "STOCKBIN.EXE"},
      {"3{Enter}", "CURRENCY.EXE"},
      {"4{Enter}", "CRATEDOC.EXE"},
      {"{F10}", "KV.EXE"},
      {"12{F10}", "KV.EXE"},
      // F10 in a field of a screen leaves without showing the main menu again.
      {"6{Enter}new name{Enter}{F10}", "KV.EXE"},
      {"8{Enter}{F10}", "KV.EXE"},
      {"13{Enter}C{Esc}{F10}", "KV.EXE"},
  };
  for (const Case& c : kCases) {
    Session session;
    RunReconfigure(session, c.keys);
    EXPECT_EQ(session.host.startedProgram, c.program) << c.keys;
    // The save writes the complete settings file of 64 lines, whether or not a screen changed
    // anything.
    EXPECT_EQ(FileLines(session.dir, "KV.CNF").size(), 64u) << c.keys << ": the settings are saved";
    // Compares two booleans, so the hand-off file must exist for the packing-list program and must
    // be absent for the others.
    EXPECT_EQ(session.dir.Exists("RUNWHAT.DAT"), std::string(c.program) == "CRATEDOC.EXE") << c.keys;
    // Read from the live screen after the run, since this message is the last thing drawn on row 9
    // before the next program starts.
    EXPECT_TRUE(Shows(session.host.Line(9), " SAVING ALL SETTINGS - LOADING \"" + std::string(c.program) + "\""))
        << c.keys;
  }
}

}  // namespace
