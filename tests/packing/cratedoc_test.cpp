// The packing-list program as a user meets it: the hand-off, the file-name screen, the file chooser
// and the main menu with its actions, run with scripted keys.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/console.h"
#include "packing/cratedoc.h"
#include "packing/packing_state.h"
#include "tests/packing/faulty_session.h"
#include "tests/packing/typed_keys.h"
#include "tests/support/session.h"

namespace {

using packing::Line;
using testing_support::Session;

// The first line holds the command word that decides whether the program runs; the start-up cases
// show that a file with that line alone is enough.
const char kHandOff[] = "CRATEDOC\r\n12\r\nMM/DD/YY\r\n";

// Builds one 48-byte line of a list file: 4 zero bytes, the description padded with blanks to 36,
// and 8 zero bytes. The description must not exceed 36 characters, or the unsigned subtraction
// wraps to a huge length. Two such lines make the 96 bytes that later tests expect.
std::string LineBytes(const std::string& desc) {
  std::string bytes(4, '\0');
  bytes += desc + std::string(36 - desc.size(), ' ');
  return bytes + std::string(8, '\0');
}

using testing_support::Shows;

// The hand-off file and the keys have to be in place before Run, which plays the whole script.
// When the keys run out the run ends at the next wait for one, so a script ending in {Snap} leaves
// the program on that screen with no other program started. Passing nullptr writes no hand-off,
// and the program then asks for its command.
void StartProgram(Session& session, const std::string& keys, const char* handOff = kHandOff) {
  if (handOff != nullptr) session.dir.Write("RUNWHAT.DAT", handOff);
  session.host.Type(packing_tests::Typed(keys));
  session.Run(packing::CrateDocMain);
}

TEST(CrateDocStartUp, CommandWordDecidesWhetherTheProgramRuns) {
  struct Case {
    const char* name;
    const char* handOff;  // nullptr: none, the command is typed
    const char* keys;
    bool runs;
  };
  const Case kCases[] = {
      {"hand-off CRATEDOC", "CRATEDOC\r\n12\r\nMM/DD/YY\r\n", "{Snap}", true},
      {"hand-off in mixed case", "crateDoc\r\n", "{Snap}", true},
      {"hand-off up to the first comma", "CRATEDOC,X\r\n", "{Snap}", true},
      {"hand-off of another program", "INCOME\r\n12\r\nMM/DD/YY\r\n", "", false},
      {"typed CRATEDOC", nullptr, "cratedoc{Enter}{Snap}", true},
      {"typed nothing", nullptr, "{Enter}", false},
  };
  for (const Case& c : kCases) {
    Session session;
    StartProgram(session, c.keys, c.handOff);
    // The hand-off file is gone even when it named another program, so it cannot steer a later
    // start.
    EXPECT_FALSE(session.dir.Exists("RUNWHAT.DAT")) << c.name;
    if (c.runs) {
      // The count is asserted before snapshots[0] is used, because a run that ended early would
      // leave nothing to index.
      ASSERT_EQ(session.host.snapshots.size(), 1u) << c.name;
      EXPECT_TRUE(Shows(session.host.snapshots[0], "Enter File Name Of Packing List To Be Created Or Edited:")) << c.name;
      EXPECT_EQ(session.host.startedProgram, "") << c.name;
    } else {
      EXPECT_EQ(session.host.startedProgram, "KV.EXE") << c.name;
      EXPECT_EQ(session.host.Line(2).substr(0, 29), "Loading Main Program - KV.EXE") << c.name;
    }
  }
}

TEST(CrateDocStartUp, WhatAStoppedSaveLeftBesideAListIsRemoved) {
  // MAY.$$$ beside MAY.CTN is the rest of a save of MAY.CTN; a link there is no save's. A file
  // longer than any list, or one without its list beside it, is not the program's own.
  Session session;
  session.dir.Write("MAY.CTN", LineBytes("BOLTS"));
  // One whole line and 20 bytes of the next, 68 bytes in all: a save that was cut off inside its
  // second line.
  session.dir.Write("MAY.$$$", LineBytes("BOLTS") + LineBytes("NUTS").substr(0, 20));
  session.dir.Write("JUNE.CTN", "");
  std::filesystem::create_symlink(session.dir.File("MAY.CTN"), session.dir.File("JUNE.$$$"));
  session.dir.Write("JULY.CTN", "");
  // A full list takes 675 * 48 = 32400 bytes, so this file of 32401 is one byte too long to be the
  // rest of a save and has to stay, even with JULY.CTN beside it.
  session.dir.Write("JULY.$$$", std::string(675 * 48 + 1, ' '));
  session.dir.Write("NOTES.$$$", "the user's own");
  StartProgram(session, "{Snap}");
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_FALSE(session.dir.Exists("MAY.$$$"));
  // is_symlink looks at the link itself, where an existence check would follow it to MAY.CTN. The
  // link has to go while its target keeps its contents, which the next check confirms.
  EXPECT_FALSE(std::filesystem::is_symlink(session.dir.File("JUNE.$$$")));
  EXPECT_EQ(session.dir.Read("MAY.CTN"), LineBytes("BOLTS")) << "the list itself is untouched";
  EXPECT_TRUE(session.dir.Exists("JULY.$$$"));
  EXPECT_TRUE(session.dir.Exists("NOTES.$$$"));
}

TEST(CrateDocStartUp, PromptWithoutHandOff) {
  Session session;
  StartProgram(session, "{Snap}", nullptr);
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_EQ(session.host.snapshots[0].substr(0, 24), "Please Press Enter Key: ");
}

TEST(ChooseListFile, TheFileNameScreen) {
  Session session;
  StartProgram(session, "{Snap}");
  const auto& host = session.host;
  EXPECT_EQ(host.Chars(5, 28, 25), "MIRO PLUS - PACKING LIST ");
  EXPECT_EQ(host.Attr(5, 28), 15);
  EXPECT_TRUE(Shows(host.Line(10), "Enter File Name Of Packing List To Be Created Or Edited:"));
  EXPECT_EQ(host.Chars(12, 35, 8), "--------");
  EXPECT_TRUE(Shows(host.Line(14), "(Press 'Enter' For Default Name Of 'CRATEDOC.CTN')"));
  EXPECT_EQ(host.Attr(14, 16), 7);
  EXPECT_TRUE(Shows(host.Line(16), "(Press F5 Key For Packing List File Directory)"));
  EXPECT_EQ(host.Attr(16, 18), 14);
  // A text attribute is background * 16 + foreground: 31 is 1 * 16 + 15, blue behind bright white.
  // The 15, 7 and 14 above have background 0, black.
  EXPECT_EQ(host.Attr(1, 1), 31);  // white on blue
}

TEST(ChooseListFile, EscOrF10EndsWithoutAFileOrAQuestion) {
  for (const char* key : {"{Esc}", "{F10}"}) {
    Session session;
    StartProgram(session, key);
    EXPECT_EQ(session.host.startedProgram, "KV.EXE") << key;
    // StartProgram put RUNWHAT.DAT into this directory, so finding it empty shows both that the
    // hand-off was removed and that no list file was created.
    EXPECT_TRUE(std::filesystem::is_empty(session.dir.path())) << key;
  }
}

TEST(ChooseListFile, TypedNamesOpenTheirListFile) {
  struct Case {
    const char* keys;
    const char* file;
    const char* notice;
  };
  // The typed extension gives way to .CTN, and small letters become capitals: MAY.TXT opens
  // MAY.CTN and abc opens ABC.CTN. None of these files exists beforehand, so opening a list also
  // creates it.
  const Case kCases[] = {
      {"{Enter}{Snap}", "CRATEDOC.CTN", "Loading Default File"},
      {"MAY.TXT{Enter}{Snap}", "MAY.CTN", "Loading Packing List"},
      {"abc{Enter}{Snap}", "ABC.CTN", "Loading Packing List"},  // shown as it is on disk
      {"A-B{Enter}{Snap}", "A-B.CTN", "Loading Packing List"},
  };
  for (const Case& c : kCases) {
    Session session;
    StartProgram(session, c.keys);
    EXPECT_EQ(packing::ListFileName, c.file) << c.keys;
    EXPECT_TRUE(session.dir.Exists(c.file)) << c.keys;
    ASSERT_EQ(session.host.snapshots.size(), 1u);
    // The menu shows the list's name on its bottom line.
    EXPECT_TRUE(Shows(session.host.snapshots[0], std::string("WorkList = ") + c.file)) << c.keys;
  }
}

TEST(ChooseListFile, NamesThatAreNoPlainListNameAreRefusedAndAskedAgain) {
  struct Case {
    const char* keys;
    const char* box;
  };
  // The cases keep pointers into this string from c_str(), so it has to stay alive and unchanged
  // until the loop is done.
  const std::string invalid = "INVALID FILE NAME - UP TO 8 LETTERS, DIGITS OR !#$%&'()-@^_`{}~:";
  // Path separators, drive letters, blanks and letters outside ASCII are refused with one message.
  // Device names get their own, and are recognised in small letters and with an extension: lpt1.X
  // is reported as LPT1.
  const Case kCases[] = {
      {"../X", invalid.c_str()},
      {"A/B", invalid.c_str()},
      {"..\\X", invalid.c_str()},
      {"C:X", invalid.c_str()},
      {"A B", invalid.c_str()},
      {"{#142}{#153}", invalid.c_str()},  // the code page 437 letters of a German name
      {"CON", "'CON' IS A DEVICE, NOT A FILE NAME:"},
      {"lpt1.X", "'LPT1' IS A DEVICE, NOT A FILE NAME:"},
  };
  for (const Case& c : kCases) {
    Session session;
    std::string parent = std::filesystem::path(session.dir.path()).parent_path().string();
    // The first Enter submits the name and the second dismisses the message box, so the two
    // pictures show the refusal and then the question asked again. Esc leaves without a file.
    StartProgram(session, std::string(c.keys) + "{Enter}{Snap}{Enter}{Snap}{Esc}");
    ASSERT_EQ(session.host.snapshots.size(), 2u) << c.keys;
    EXPECT_TRUE(Shows(session.host.snapshots[0], c.box)) << c.keys;
    EXPECT_TRUE(Shows(session.host.snapshots[1], "Enter File Name Of Packing List")) << c.keys;
    EXPECT_FALSE(Shows(session.host.snapshots[1], c.box)) << c.keys;
    EXPECT_EQ(session.host.startedProgram, "KV.EXE") << c.keys;
    EXPECT_TRUE(std::filesystem::is_empty(session.dir.path())) << c.keys;
    // If ../X were accepted, its list would be created one level above the session's directory,
    // where the check for an empty directory cannot see it.
    EXPECT_FALSE(std::filesystem::exists(parent + "/X.CTN")) << c.keys;
  }
}

TEST(ChooseListFile, FileThatCannotBeOpenedIsAskedForAgain) {
  packing_tests::FaultySession session;
  session.dir.Write("RUNWHAT.DAT", kHandOff);
  session.dir.Write("MAY.CTN", LineBytes("KEEP"));
  // The list exists and holds a line, so the refusal concerns opening it and not a missing file.
  // The last check makes sure that the failed attempt did not replace it with an empty list.
  session.host.refuseOpen = "MAY.CTN";
  session.host.Type(packing_tests::Typed("MAY{Enter}{Snap}{Enter}{Snap}"));
  session.Run(packing::CrateDocMain);
  ASSERT_EQ(session.host.snapshots.size(), 2u);
  EXPECT_TRUE(Shows(session.host.snapshots[0], "CANNOT OPEN THE PACKING LIST FILE 'MAY.CTN':"));
  EXPECT_TRUE(Shows(session.host.snapshots[1], "Enter File Name Of Packing List"));
  EXPECT_EQ(session.dir.Read("MAY.CTN"), LineBytes("KEEP"));
}

// A directory of list files with their sizes and dates, for the file chooser.
void WriteLists(Session& session, const std::vector<std::string>& names) {
  // 96 blanks are the size of two list lines, and the chooser shows that number in its size
  // column.
  for (const std::string& name : names) session.dir.Write(name, std::string(96, ' '));
  session.dir.Write("NOTES.TXT", "x");
  session.dir.Subdirectory("OLD.CTN");  // a directory is never listed
}

TEST(ChooseFileFromDirectory, SortedEntriesAndTheChosenName) {
  Session session;
  WriteLists(session, {"MAY.CTN", "APRIL.CTN", "JUNE.CTN"});
  session.dir.Write("MAY.CTN", std::string(1920, ' '));
  int month = 3;
  // The stamp is set after the last write to MAY.CTN, since writing the file again would give it
  // the current time. The window then shows it as 03/04/96.
  session.Run([&] { common::SetFileStamp("MAY.CTN", month, 4, 1996, 10, 0, 0); });
  // Sorted by name the entries are APRIL, JUNE and MAY, whatever the order they were written in.
  // One Down from the first therefore lands on JUNE.
  StartProgram(session, "{F5}{Snap}{Down}{Snap}{Enter}{Snap}");
  ASSERT_EQ(session.host.snapshots.size(), 3u);
  const std::string& window = session.host.snapshots[0];
  EXPECT_TRUE(Shows(window, "╔══Packing Lists══"));
  EXPECT_TRUE(Shows(window, "═[Esc PgUp ↕ PgDn Enter]══╝"));
  EXPECT_TRUE(Shows(window, "║    APRIL   .CTN     96   "));
  EXPECT_TRUE(Shows(window, "║    MAY     .CTN   1920   03/04/96    ║"));
  EXPECT_LT(window.find("APRIL"), window.find("JUNE"));
  EXPECT_LT(window.find("JUNE"), window.find("MAY"));
  EXPECT_FALSE(Shows(window, "NOTES"));
  EXPECT_FALSE(Shows(window, "OLD"));
  EXPECT_EQ(packing::ListFileName, "JUNE.CTN");
  EXPECT_TRUE(Shows(session.host.snapshots[2], "WorkList = JUNE.CTN"));
}

TEST(ChooseFileFromDirectory, MovingThroughALongList) {
  struct Case {
    const char* keys;
    const char* chosen;
    int beeps;
  };
  // 30 lists L01 to L30: the window shows 21 of them.
  const Case kCases[] = {
      {"{Down}{Down}{Enter}", "L03.CTN", 0},
      {"{Up}{Enter}", "L01.CTN", 1},                       // nothing above entry 1
      {"{PgDn}{Enter}", "L10.CTN", 1},                     // fewer than 21 remain: the last 21
      {"{PgDn}{Down}{Up}{Up}{Enter}", "L09.CTN", 1},       // Up on the first row scrolls
      {"{PgDn}{PgUp}{Enter}", "L01.CTN", 2},               // fewer than 21 above: the first 21
      {"{PgDn}{PgDn}{Enter}", "L10.CTN", 2},
      {"{Esc}", "CRATEDOC.CTN", 0},                        // no name: the default list
  };
  for (const Case& c : kCases) {
    Session session;
    std::vector<std::string> names;
    // The leading zero makes the order by text equal the order by number; without it L10 would
    // sort ahead of L2. With 30 entries and 21 rows the last full window starts at entry 30 - 21 +
    // 1 = 10, which is why PgDn lands on L10, and Up from its first row scrolls to L09.
    for (int i = 1; i <= 30; ++i) names.push_back((i < 10 ? "L0" : "L") + std::to_string(i) + ".CTN");
    WriteLists(session, names);
    StartProgram(session, std::string("{F5}") + c.keys + "{Snap}");
    EXPECT_EQ(packing::ListFileName, c.chosen) << c.keys;
    // The file-name screen beeps once as it is drawn.
    EXPECT_EQ(static_cast<int>(session.host.sounds.size()) - 1, c.beeps) << c.keys;
  }
}

TEST(ChooseFileFromDirectory, DownStopsOnTheLastRowOfTheWindow) {
  Session session;
  std::vector<std::string> names;
  // The names run from M11 to M35, all with two digits, so they sort by number without padding.
  for (int i = 1; i <= 25; ++i) names.push_back("M" + std::to_string(i + 10) + ".CTN");
  WriteLists(session, names);
  std::string keys = "{F5}";
  for (int i = 0; i < 22; ++i) keys += "{Down}";
  StartProgram(session, keys + "{Enter}{Snap}");
  EXPECT_EQ(packing::ListFileName, "M31.CTN");  // row 21 of the window
  // From M11 on row 1, twenty Downs reach M31 on row 21. The remaining two of the 22 beep without
  // moving or scrolling, and the beep of the file-name screen makes three.
  EXPECT_EQ(session.host.sounds.size(), 3u);
}

TEST(ChooseFileFromDirectory, NoFilesAvailable) {
  Session session;
  // The x is an ordinary key that dismisses the box. With no name chosen the program goes on with
  // the default list, as it does after Esc in the chooser.
  StartProgram(session, "{F5}{Snap}x{Snap}");
  ASSERT_EQ(session.host.snapshots.size(), 2u);
  EXPECT_TRUE(Shows(session.host.snapshots[0], "║ NO FILES AVAILABLE:  ║"));
  EXPECT_EQ(packing::ListFileName, "CRATEDOC.CTN");
}

TEST(Menu, TheMenuScreen) {
  Session session;
  StartProgram(session, "MAY{Enter}{Snap}");
  const auto& host = session.host;
  EXPECT_TRUE(Shows(host.Line(3), "MIRO PLUS - PACKING LISTS"));
  EXPECT_EQ(host.Chars(8, 18, 44), "CLEAR  - Erase ALL Entries In This List     ");
  EXPECT_EQ(host.Chars(18, 18, 44), "SORT   - Sorted By Description Field Entries");
  EXPECT_EQ(host.Attr(8, 19), 14);
  EXPECT_TRUE(Shows(host.Line(20), "Enter The 1st 'LETTER' Of Your Selection: (C/D/E/L/P/S):"));
  // The pieces fill the 80 columns of the screen: 13 + 17 + 18 + 19 + 13. A longer or shorter list
  // name would need different padding in this expectation.
  EXPECT_EQ(host.Line(25), " ESC = QUIT │" + std::string(17, ' ') + "WorkList = MAY.CTN" + std::string(19, ' ') +
                               "│ F10 = QUIT ");
  EXPECT_EQ(host.Attr(25, 1), 112);
}

// A list MAY.CTN with two lines on disk, the program started on it.
void StartOnMay(Session& session, const std::string& keys) {
  session.dir.Write("MAY.CTN", LineBytes("FIRST") + LineBytes("SECOND"));
  StartProgram(session, "MAY{Enter}" + keys);
}

TEST(Menu, ClearAsksFirstAndOnlyYOrEnterClears) {
  struct Case {
    const char* answer;
    bool cleared;
  };
  const Case kCases[] = {{"Y", true}, {"{Enter}", true}, {"N", false}, {"{Esc}", false}, {"{F10}", false}};
  for (const Case& c : kCases) {
    Session session;
    StartOnMay(session, std::string("C{Snap}") + c.answer + "{Snap}");
    EXPECT_TRUE(Shows(session.host.snapshots[0], " ERASE ALL EXISTING ENTRIES IN THIS PACKING LIST? (Y/N): ")) << c.answer;
    EXPECT_EQ(Line(1).LineDesc.substr(0, 5) == "FIRST", !c.cleared) << c.answer;
    EXPECT_EQ(session.dir.Read("MAY.CTN").size(), 96u) << c.answer;  // the file is not touched
    EXPECT_TRUE(Shows(session.host.snapshots[1], "Enter The 1st 'LETTER'")) << c.answer;
  }
}

TEST(Menu, DeleteRemovesTheFileAndAsksForAnother) {
  Session session;
  StartOnMay(session, "D{Snap}Y{Snap}");
  EXPECT_TRUE(Shows(session.host.snapshots[0], " DELETE THIS PACKING LIST FILE? (Y/N): "));
  EXPECT_FALSE(session.dir.Exists("MAY.CTN"));
  EXPECT_TRUE(Shows(session.host.snapshots[1], "Enter File Name Of Packing List"));
  // Deleting the file also empties the list in memory, so its old lines cannot turn up in the list
  // opened next.
  EXPECT_EQ(Line(1), packing::PackingLine{});

  Session kept;
  StartOnMay(kept, "DN{Snap}");
  EXPECT_TRUE(kept.dir.Exists("MAY.CTN"));
  EXPECT_TRUE(Shows(kept.host.snapshots[0], "Enter The 1st 'LETTER'"));
}

TEST(Menu, LoadSavesOnlyWhenAskedTo) {
  // CLEAR, then LOAD answered N: the changes are gone, the file is as it was.
  Session discarded;
  // The keys C and Y clear the list in memory, L asks for another file and N declines the save.
  // The clearing gives the two answers different results on disk: 96 bytes kept here, no file
  // after Y below.
  StartOnMay(discarded, "CYL{Snap}N{Snap}");
  EXPECT_TRUE(Shows(discarded.host.snapshots[0], " LOAD NEW FILE - SAVE ANY CHANGES IN THE CURRENT FILE? (Y/N): "));
  EXPECT_TRUE(Shows(discarded.host.snapshots[1], "Enter File Name Of Packing List"));
  EXPECT_EQ(discarded.dir.Read("MAY.CTN").size(), 96u);

  // Answered Y: the cleared list is saved, which leaves no file.
  Session saved;
  StartOnMay(saved, "CYLY{Snap}");
  EXPECT_FALSE(saved.dir.Exists("MAY.CTN"));
}

TEST(Menu, EscAsksTheQuitQuestion) {
  Session session;
  // The list is cleared first so that the save leaves a trace: answering Y saves an empty list,
  // which removes MAY.CTN before the main program is started.
  StartOnMay(session, "CY{Esc}{Snap}Y");
  EXPECT_TRUE(Shows(session.host.snapshots[0], " QUIT - SAVE ANY CHANGES IN THIS PACKING LIST FILE? (Y/N): "));
  EXPECT_EQ(session.host.startedProgram, "KV.EXE");
  EXPECT_FALSE(session.dir.Exists("MAY.CTN"));
  EXPECT_TRUE(Shows(session.host.Line(23), "STANDBY   LOADING MAIN PROGRAM   STANDBY"));
}

TEST(Menu, QuitWhoseSaveFailsStaysWithTheList) {
  packing_tests::FaultySession session;
  session.dir.Write("RUNWHAT.DAT", kHandOff);
  session.dir.Write("MAY.CTN", LineBytes("FIRST"));
  session.host.FailEveryWrite();
  // Q asks to quit and Y asks for the save, which fails. Enter dismisses the message, and the
  // second picture has to show the menu again: starting the main program at this point would lose
  // the unsaved lines.
  session.host.Type(packing_tests::Typed("MAY{Enter}QY{Snap}{Enter}{Snap}"));
  session.Run(packing::CrateDocMain);
  ASSERT_EQ(session.host.snapshots.size(), 2u);
  EXPECT_TRUE(Shows(session.host.snapshots[0], "CANNOT SAVE 'MAY.CTN'"));
  EXPECT_TRUE(Shows(session.host.snapshots[1], "Enter The 1st 'LETTER'"));
  EXPECT_EQ(session.host.startedProgram, "");
  EXPECT_EQ(session.dir.Read("MAY.CTN"), LineBytes("FIRST"));
}

TEST(Menu, ListLongerThan675LinesIsReadInPartAndNeverSavedOver) {
  struct Case {
    int lines;
    bool inPart;
  };
  // 675 is the last size that loads whole and 676 the first that does not, so the pair fixes the
  // limit exactly.
  for (const Case& c : {Case{675, false}, Case{676, true}, Case{800, true}}) {
    Session session;
    std::string file;
    for (int n = 1; n <= c.lines; ++n) file += LineBytes("ITEM " + std::to_string(n));
    session.dir.Write("BIG.CTN", file);
    // Loaded, then QUIT answered Y (and, when the save is refused, QUIT again answered N).
    StartProgram(session, "BIG{Enter}{Snap}{Enter}QY{Snap}{Enter}QN");
    EXPECT_EQ(session.host.startedProgram, "KV.EXE") << c.lines;
    EXPECT_EQ(Line(675).LineDesc.substr(0, 8), "ITEM 675") << c.lines;
    // The file has to match byte for byte in each case. At 675 lines a save must reproduce what
    // was read; above that a save would cut off the lines from 676 on, so it has to be refused.
    EXPECT_EQ(session.dir.Read("BIG.CTN"), file) << c.lines;
    const std::string& loaded = session.host.snapshots[0];
    EXPECT_EQ(Shows(loaded, "'BIG.CTN' HAS OVER 675 LINES - 675 LOADED, IT WILL NOT BE SAVED:"), c.inPart) << c.lines;
    if (c.inPart) {
      // The second picture is taken only when the save is refused. With 675 lines the answer Y
      // ends the program, and the rest of the script is not read.
      ASSERT_EQ(session.host.snapshots.size(), 2u) << c.lines;
      EXPECT_TRUE(Shows(session.host.snapshots[1], "'BIG.CTN' WAS READ ONLY IN PART - IT IS NOT SAVED OVER:")) << c.lines;
    }
  }
}

TEST(Menu, SortAsksFirstAndOnlyYOrEnterSorts) {
  struct Case {
    const char* answer;
    bool sorted;
  };
  // The answers that sort carry their own {Snap} for the finished message and an Enter to dismiss
  // it. Those runs take three pictures and the others two, so the menu is looked up with back()
  // and not by a fixed index.
  const Case kCases[] = {{"Y{Snap}{Enter}", true}, {"{Enter}{Snap}{Enter}", true}, {"N", false}, {"{Esc}", false}};
  for (const Case& c : kCases) {
    Session session;
    session.dir.Write("MAY.CTN", LineBytes("PEAR") + LineBytes("APPLE"));
    StartProgram(session, std::string("MAY{Enter}S{Snap}") + c.answer + "{Snap}");
    EXPECT_TRUE(Shows(session.host.snapshots[0], " CAUTION: If There Are Any 'Multiple Line Descriptions' For ")) << c.answer;
    EXPECT_TRUE(Shows(session.host.snapshots[0], " Continue? (Y/N): ")) << c.answer;
    if (c.sorted) {
      EXPECT_TRUE(Shows(session.host.snapshots[1], " FILE HAS BEEN SORTED: ")) << c.answer;
    }
    EXPECT_EQ(Line(1).LineDesc.substr(0, 5) == "APPLE", c.sorted) << c.answer;
    EXPECT_TRUE(Shows(session.host.snapshots.back(), "Enter The 1st 'LETTER'")) << c.answer;
  }
}

}  // namespace
