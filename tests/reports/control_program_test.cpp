// The reports program as a user meets it: the hand-off file or the start prompt, the dispatch of
// the command word, the main menu with its clock, the ways out, the backups and the date stamps.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "reports/report_main.h"
#include "store/index/btree_index.h"
#include "store/records/record_files.h"
#include "tests/reports/control_fixture.h"
#include "tests/store/record_fixture.h"

namespace {

using testing_support::Session;

// Row (1-25) of a recorded screen text.
std::string Row(const std::string& screen, int row) {
  std::istringstream in(screen);
  std::string line;
  // The loop body is empty because getline in the condition does the work; after the last pass,
  // line holds the wanted row.
  for (int r = 1; r <= row && std::getline(in, line); ++r) {
  }
  return line;
}

using testing_support::Shows;

// Sets up the directory, the hand-off file and the keys, and leaves the start to Run, so a test
// can remove or replace files in between. A null handOff leaves RUNWHAT.DAT out, which brings up
// the start prompt.
struct Story {
  Session session;
  int status = 0;
  explicit Story(const std::string& keys, const char* handOff = "MENU") {
    control_test::WriteDataDirectory(session);
    if (handOff != nullptr) control_test::WriteHandOff(session, handOff);
    session.host.Type(keys);
  }
  void Run() { status = session.Run(control::ReportMain); }
  // Using at() makes a snapshot that was not taken throw instead of reading past the vector's end.
  const std::string& Snap(size_t i) const { return session.host.snapshots.at(i); }
};

TEST(ReportsProgram, MainMenuThenExitWithBackups) {
  // The second snapshot comes before Enter, while the backup question is waiting; Enter then
  // accepts the backup, and the third shows the closing screen until x is pressed.
  Story story("{Snap}E{Snap}{Enter}{Snap}x");
  story.Run();
  ASSERT_EQ(story.session.host.snapshots.size(), 3u);
  const std::string& menu = story.Snap(0);
  EXPECT_TRUE(Shows(Row(menu, 4), "║                              M A I N   M E N U "));
  EXPECT_NE(Row(menu, 6).find("Date:   03/15/96 "), std::string::npos) << Row(menu, 6);
  EXPECT_NE(Row(menu, 6).find("Time:    9:05am"), std::string::npos) << Row(menu, 6);
  for (const char* entry : {" C  Customer File", " I  Invoice File", " P  Print Reports", " S  Sales Summaries",
                            " R  Reconfigure", " E  Exit Program"}) {
    EXPECT_TRUE(Shows(menu, entry)) << entry;
  }
  EXPECT_TRUE(Shows(Row(menu, 21), "Enter 1st 'LETTER' Of Your Selection:"));

  const std::string& exitScreen = story.Snap(1);
  EXPECT_TRUE(Shows(Row(exitScreen, 9), " *******  EXITING  PROGRAM  ******* "));
  EXPECT_TRUE(Shows(Row(exitScreen, 11), " BACKUP THE DATA FILES? (Y/N): "));
  EXPECT_FALSE(Shows(Row(exitScreen, 6), "9:05am")) << "the clock stops when the menu is left";

  const std::string& closing = story.Snap(2);
  EXPECT_EQ(Row(closing, 2), "      ║                          \"MIRO - PLUS\"                         ║        ");
  EXPECT_EQ(Row(closing, 3), "      ╠════════════════════════════════════════════════════════════════╣        ");
  EXPECT_TRUE(Shows(Row(closing, 12), "EXITING PROGRAM:  Closing Files - Clearing RAM Memory"));
  EXPECT_TRUE(Shows(Row(closing, 16), "HIT ANY KEY TO EXIT PROGRAM:"));

  const auto& dir = story.session.dir;
  EXPECT_EQ(story.status, 0);
  EXPECT_TRUE(story.session.host.startedProgram.empty());
  EXPECT_FALSE(dir.Exists("RUNWHAT.DAT"));
  EXPECT_EQ(dir.Read("CUSTOMER.BAK"), dir.Read("CUSTOMER.REC"));
  EXPECT_EQ(dir.Read("INVOICE.BAK"), dir.Read("INVOICE.REC"));
  platform::FileStamp stamp;
  ASSERT_EQ(story.session.host.GetFileStamp("INVOICE.REC", stamp), 0);
  // The session's clock stands at 9:05 on 03/15/96, so this stamp shows that the program dated the
  // record file on its way out.
  EXPECT_EQ(stamp, (platform::FileStamp{1996, 3, 15, 9, 5, 0}));
}

TEST(ReportsProgram, TheClockRunsWhileTheMenuWaits) {
  // No key is typed during the wait, so the new minute must come from the menu's own waiting and
  // not from a redraw after a key. The start is at 9:05am, as the first test shows.
  Story story("{Wait 1100}{Snap}");
  story.Run();
  EXPECT_NE(Row(story.Snap(0), 6).find("Time:    9:06am"), std::string::npos) << Row(story.Snap(0), 6);
}

// At the prompt a known word is accepted in lower case too, while an unknown word or a bare Enter
// goes back to the main program.
TEST(ReportsProgram, StartPromptWithoutHandOffFile) {
  const struct {
    const char* typed;
    const char* started;  // "" = none
    const char* shown;
  } kCases[] = {
      {"INCOME{Enter}{Snap}", "", "BREAKDOWN OF INCOME BY DATE & CATEGORY"},
      {"print{Enter}{Snap}", "", "P R I N T E D   R E P O R T S"},
      {"REBILL{Enter}{Snap}", "", "INVOICE SELECTION BY DATE"},
      {"HELLO{Enter}", "KV.EXE", "STANDBY: Loading Main Program - KV.EXE ...,"},
      {"{Enter}", "KV.EXE", "STANDBY: Loading Main Program - KV.EXE ...,"},
  };
  for (const auto& c : kCases) {
    Story story(c.typed, nullptr);
    const bool handsBack = std::string(c.started) == "KV.EXE";
    // Without CUSTOMER.REC a start that opened the data files would stop at the missing file
    // message. Reaching KV.EXE shows that the hand-back comes first.
    if (handsBack) std::filesystem::remove(story.session.dir.File("CUSTOMER.REC"));  // no data file is opened
    story.Run();
    EXPECT_EQ(story.session.host.startedProgram, c.started) << c.typed;
    // The keys of the hand-back cases contain no snapshot, so their last screen is read after the
    // run.
    const std::string screen = handsBack ? story.session.host.ScreenText() : story.Snap(0);
    EXPECT_TRUE(Shows(screen, c.shown)) << c.typed;
    if (handsBack) {
      // The prompt takes up the first 23 columns of row 1; finding it shows that the standby
      // message did not clear the screen.
      EXPECT_EQ(Row(screen, 1).substr(0, 23), "Press The 'Enter' Key: ") << c.typed;
    }
  }
}

// An unknown word in the hand-off file opens the main menu, unlike the same thing typed at the
// start prompt, and an empty word goes straight to the exit screen.
TEST(ReportsProgram, HandOffCommandWords) {
  const struct {
    const char* command;
    const char* shown;
  } kCases[] = {
      {"PRINT", "P R I N T E D   R E P O R T S"},
      {"INCOME", "BREAKDOWN OF INCOME BY DATE & CATEGORY"},
      {"REBILL", "INVOICE SELECTION BY DATE"},
      {"", " BACKUP THE DATA FILES? (Y/N): "},
      {"SOMETHING", "M A I N   M E N U"},
  };
  for (const auto& c : kCases) {
    Story story("{Snap}", c.command);
    story.Run();
    ASSERT_EQ(story.session.host.snapshots.size(), 1u) << c.command;
    EXPECT_TRUE(Shows(story.Snap(0), c.shown)) << "'" << c.command << "'";
    // The file is used up whichever way the word leads, so a later start does not repeat the
    // command.
    EXPECT_FALSE(story.session.dir.Exists("RUNWHAT.DAT"));
  }
}

TEST(ReportsProgram, FunctionsComeBackToTheMainMenuWithF1) {
  // F1 leaves the printed reports that the hand-off opened, and a second F1 leaves the sales
  // summaries. The third snapshot is the exit screen before N, so the closing screen is Snap(3).
  Story story("{F1}{Snap}S{F1}{Snap}E{Snap}N{Snap}x", "PRINT");
  story.Run();
  ASSERT_EQ(story.session.host.snapshots.size(), 4u);
  EXPECT_TRUE(Shows(story.Snap(0), "M A I N   M E N U"));
  EXPECT_TRUE(Shows(story.Snap(1), "M A I N   M E N U"));
  EXPECT_TRUE(Shows(story.Snap(3), "HIT ANY KEY TO EXIT PROGRAM:"));
  EXPECT_FALSE(story.session.dir.Exists("CUSTOMER.BAK")) << "N answers the backup question";
  EXPECT_FALSE(story.session.dir.Exists("INVOICE.BAK"));
}

TEST(ReportsProgram, HandingBackToTheMainProgramAndToTheReconfigureProgram) {
  const struct {
    const char* keys;
    const char* started;
    const char* standby;
  } kCases[] = {
      {"C{Snap}", "KV.EXE", "STANDBY - LOADING MAIN PROGRAM"},
      {"I{Snap}", "KV.EXE", "STANDBY - LOADING MAIN PROGRAM"},
      {"R{Snap}", "CNF-KV36.EXE", "STANDBY - LOADING RECONFIGURE PROGRAM"},
  };
  for (const auto& c : kCases) {
    Story story(c.keys);
    story.Run();
    EXPECT_EQ(story.session.host.startedProgram, c.started) << c.keys;
    // The standby message is the last thing shown before the other program starts, so it is read
    // from the screen that remains after the run.
    const std::string screen = story.session.host.ScreenText();
    EXPECT_TRUE(Shows(Row(screen, 16), c.standby)) << c.keys << "\n" << screen;
    EXPECT_TRUE(Shows(Row(screen, 2), "\"MIRO - PLUS\"")) << c.keys;
    EXPECT_FALSE(story.session.dir.Exists("CUSTOMER.BAK")) << c.keys << ": no backup question";
    platform::FileStamp stamp;
    ASSERT_EQ(story.session.host.GetFileStamp("CUSTOMER.REC", stamp), 0);
    EXPECT_EQ(stamp, (platform::FileStamp{1996, 3, 15, 9, 5, 0})) << c.keys << ": the data files are stamped";
  }
}

TEST(ReportsProgram, MissingReconfigureProgramIsReportedAndTheMenuStays) {
  // R brings up the box and Enter answers it, which gives the first two snapshots. Esc and F1 are
  // then refused at the menu, and E still works after them.
  Story story("R{Snap}{Enter}{Snap}{Esc}{F1}E{Snap}");
  // Programs are listed by lower-case name without extension. Erasing a name that is not listed
  // does nothing, so a misspelling here would leave the program startable.
  story.session.host.options().programs.erase("cnf-kv36");
  story.Run();
  ASSERT_EQ(story.session.host.snapshots.size(), 3u);
  EXPECT_TRUE(Shows(Row(story.Snap(0), 12), " MISSING FILE: 'CNF-KV36.EXE' DOES NOT EXIST! "));
  EXPECT_TRUE(Shows(story.Snap(1), "M A I N   M E N U"));
  EXPECT_FALSE(Shows(story.Snap(1), "MISSING FILE")) << "the box goes when answered";
  EXPECT_TRUE(Shows(story.Snap(2), " BACKUP THE DATA FILES? (Y/N): ")) << "Esc and F1 beep and the menu waits on";
  EXPECT_GE(story.session.host.sounds.size(), 3u);
  EXPECT_TRUE(story.session.host.startedProgram.empty());
}

TEST(ReportsProgram, HandOffWordRStillLeavesByTheExitScreen) {
  // The letter R in the hand-off file does not act like the R key of the menu, which starts
  // CNF-KV36.EXE: here the run reaches the backup question and no program is started.
  Story story("{F10}{Snap}", "R");
  story.Run();
  EXPECT_TRUE(Shows(story.Snap(0), " BACKUP THE DATA FILES? (Y/N): "));
  EXPECT_TRUE(story.session.host.startedProgram.empty());
}

TEST(ReportsProgram, AFailedBackupCopyIsReportedAndTheNextOneIsMade) {
  Story story("E{Enter}{Snap}x{Snap}x");
  // A directory blocks the replacement even for root, whom a read-only mode would not stop.
  std::filesystem::create_directory(story.session.dir.File("CUSTOMER.BAK"));  // cannot be replaced
  story.Run();
  ASSERT_EQ(story.session.host.snapshots.size(), 2u);
  const std::string& error = story.Snap(0);
  EXPECT_TRUE(Shows(Row(error, 8), "BACKUP FILE ERROR"));
  EXPECT_TRUE(Shows(Row(error, 10), "Problem Creating 'Backup' File"));
  EXPECT_TRUE(Shows(Row(error, 12), "\"CUSTOMER.BAK\""));
  EXPECT_TRUE(Shows(Row(error, 14), "Probable Cause - Not A File")) << "the cause the copy met";
  EXPECT_TRUE(Shows(Row(story.Snap(1), 16), "HIT ANY KEY TO EXIT PROGRAM:"));
  // The failed customer backup does not end the exit: once the error is answered, the invoice
  // backup is still made.
  EXPECT_EQ(story.session.dir.Read("INVOICE.BAK"), story.session.dir.Read("INVOICE.REC"));
}

TEST(ReportsProgram, AMissingRecordFileEndsTheProgramWithoutTouchingAFile) {
  for (const char* missing : {"CUSTOMER.REC", "INVOICE.REC"}) {
    Story story("{Snap}x");
    // The constructor wrote both record files, so the one under test is removed afterwards and the
    // other stays usable.
    std::filesystem::remove(story.session.dir.File(missing));
    story.Run();
    ASSERT_EQ(story.session.host.snapshots.size(), 1u) << missing;
    EXPECT_TRUE(Shows(story.Snap(0), std::string("MISSING OR LOCKED DATA FILE - \"") + missing + "\"")) << missing;
    EXPECT_EQ(story.status, 1);
    // An index built from the remaining record file would show that work began before both files
    // were known to be there.
    for (const char* index : {"CUSTNAME.NDX", "CUSTNUMB.NDX", "INVNAME.NDX", "INVNUMB.NDX", "ACCREC.NDX"}) {
      EXPECT_FALSE(story.session.dir.Exists(index)) << missing << ": " << index;
    }
    // The missing file must not be created empty, which would hide the loss at the next start.
    EXPECT_FALSE(story.session.dir.Exists(missing));
  }
}

TEST(ReportsProgram, AMissingIndexIsBuiltAgainFromItsRecordFile) {
  Story story("{Snap}E{Enter}x");
  store::CustomerRecord customer = store::BlankCustomerRecord();
  customer.CustNumber = 27;
  customer.CustLastName = "SMITH";
  // Replaces the header-only CUSTOMER.REC from the constructor, so the rebuilt index has one key
  // to find.
  store_testing::WriteCustomers(story.session.dir, {customer});
  story.Run();  // no index file exists: all five are built from the record files
  ASSERT_EQ(story.session.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(story.Snap(0), "M A I N   M E N U"));
  int32_t found = 0;
  // Both start at -1, so a lookup that did not run cannot pass for the 0 of success.
  int opened = -1, status = -1;
  story.session.Run([&] {
    store::IndexFile index;
    opened = store::IndexOpen(index, "CUSTNUMB.NDX", 4, store::kIndexOrder, store::kIndexPathDepth);
    status = store::IndexFind(index, store::NumberKeyOf(27), found);
    store::IndexClose(index);
  });
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(status, 0) << "the customer's key is in the rebuilt index";
  // Record 1 is the file's header, so the first customer, number 27, is record 2.
  EXPECT_EQ(found, 2);
}

TEST(ReportsProgram, DateAndClockFormatsFromTheSettings) {
  auto settings = [](const std::string& title, int lines, const std::string& dateFormat, const std::string& clock) {
    std::string text = title + "\r\n";
    for (int line = 2; line <= lines; ++line) {
      text += line == 63 ? dateFormat : line == 64 ? clock : line == 13 ? "1" : line == 14 ? "100" : "";
      text += "\r\n";
    }
    return text;
  };
  // A valid format in a 3.6 file wins over the handed one: YY/MM/DD gives 96/03/15 although
  // DD/MM/YY was handed over. The 3.4 file lets the handed format stand. An unknown format, or no
  // file, gives MM/DD/YY and not the handed format.
  const struct {
    const char* name;
    std::string cnf;
    const char* handed;
    const char* date;
    const char* clock;
  } kCases[] = {
      {"3.6 file", settings("MIRO-PLUS 3.6", 64, "YY/MM/DD", "24"), "DD/MM/YY", " 96/03/15 ", " 9:05 "},
      {"3.4 file keeps the handed format", settings("MIRO-PLUS 3.4", 61, "", ""), "DD/MM/YY", " 15/03/96 ", " 9:05am"},
      {"unknown format", settings("MIRO-PLUS 3.6", 64, "DD.MM.YY", "12"), "DD/MM/YY", " 03/15/96 ", " 9:05am"},
      {"no file", "", "DD/MM/YY", " 03/15/96 ", " 9:05am"},
  };
  for (const auto& c : kCases) {
    Story story("{Snap}");
    // Overwrites the hand-off file of the constructor, which carries the default MM/DD/YY.
    control_test::WriteHandOff(story.session, "MENU", c.handed);
    if (!c.cnf.empty()) story.session.dir.Write("KV.CNF", c.cnf);
    story.Run();
    ASSERT_EQ(story.session.host.snapshots.size(), 1u) << c.name;
    const std::string row = Row(story.Snap(0), 6);
    EXPECT_NE(row.find(c.date), std::string::npos) << c.name << ": " << row;
    // The blank after \" 9:05 \" matters: the 12-hour clock has am in that place, so the 24-hour
    // case cannot match it.
    EXPECT_NE(row.find(c.clock), std::string::npos) << c.name << ": " << row;
  }
}

}  // namespace
