// The way out: KV.CNF saved, RUNWHAT.DAT for the packing-list program, a missing program, and
// files that cannot be written.
#include <gtest/gtest.h>

#include "packing/cratedoc.h"
#include "tests/reconfigure/faulty_session.h"
#include "tests/reconfigure/reconfigure_fixture.h"

namespace {

using reconfigure_test::DefaultSettings;
using reconfigure_test::ErrorBeeps;
using reconfigure_test::FaultySession;
using reconfigure_test::FileLines;
using reconfigure_test::Row;
using reconfigure_test::RunReconfigure;
using reconfigure_test::Session;
using reconfigure_test::SettingsFileBytes;
using reconfigure_test::Shows;

namespace setting = common::setting;

// KV.CNF with the date format DD/MM/YY and the 24-hour clock.
std::string EuropeanSettings() {
  // Both values differ from the defaults (MM/DD/YY and 12), so a hand-off file that carries them
  // must have taken them from KV.CNF.
  common::SettingsTable settings = DefaultSettings();
  settings[setting::DateFormat] = "DD/MM/YY";
  settings[setting::ClockFormat] = "24";
  return SettingsFileBytes(settings);
}

TEST(HandOver, PackListsSavesTheSettingsThenWritesTheHandOffAndStartsCrateDoc) {
  FaultySession session;
  session.dir.Write("KV.CNF", EuropeanSettings());
  // The first Enter opens the category screen and the next three step from field 1 to field 4.
  // Home and CtrlEnd empty that field before SOFTWARE is typed, F1 returns to the menu, and 4
  // starts Pack Lists.
  RunReconfigure(session, "9{Enter}{Enter}{Enter}{Enter}{Home}{CtrlEnd}SOFTWARE{F1}4{Enter}");
  EXPECT_EQ(session.host.startedProgram, "CRATEDOC.EXE");
  // Three lines with CR LF ends: the program's name, the clock format and the date format.
  EXPECT_EQ(session.dir.Read("RUNWHAT.DAT"), "CRATEDOC\r\n24\r\nDD/MM/YY\r\n");
  EXPECT_EQ(FileLines(session.dir, "KV.CNF")[4], "SOFTWARE");
  // The order matters: the settings are in place before the hand-off file appears. Both files
  // arrive by a rename, so neither is seen half written under its final name.
  EXPECT_EQ(session.host.renamedTo, (std::vector<std::string>{"KV.CNF", "RUNWHAT.DAT"}));

  // The packing-list program takes the hand-off and runs.
  session.host.startedProgram.clear();
  // Keys are queued before the run, which reads them from the same host. The directory is shared
  // too, and that is how the second program finds RUNWHAT.DAT.
  session.host.Type("{Snap}");
  session.Run(packing::CrateDocMain);
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(session.host.snapshots[0], "Enter File Name Of Packing List To Be Created Or Edited:"));
  // The hand-off is used up by the program that reads it, so a later start does not find it again.
  EXPECT_FALSE(session.dir.Exists("RUNWHAT.DAT"));
}

TEST(HandOver, AMissingProgramIsShownAndNothingIsSaved) {
  struct Case {
    const char* missing;
    const char* keys;
    const char* box;
  };
  const Case kCases[] = {
      {"cratedoc", "4{Enter}", " MISSING FILE - CRATEDOC.EXE: "},
      {"stockbin", "2{Enter}", " MISSING FILE - STOCKBIN.EXE: "},
      {"kv", "{F10}", " MISSING FILE - KV.EXE: "},
      {"kv", "8{Enter}{F10}", " MISSING FILE - KV.EXE: "},
  };
  for (const Case& c : kCases) {
    Session session;
    // Taking the entry out of the host's program list is what makes the program missing; no file
    // is deleted from the directory.
    session.host.options().programs.erase(c.missing);
    const std::string before = EuropeanSettings();
    session.dir.Write("KV.CNF", before);
    // The first snapshot catches the message box, Enter closes it, and the second snapshot shows
    // whether the menu has come back.
    RunReconfigure(session, std::string(c.keys) + "{Snap}{Enter}{Snap}");
    ASSERT_EQ(session.host.snapshots.size(), 2u) << c.keys;
    EXPECT_TRUE(Shows(Row(session.host.snapshots[0], 15), c.box)) << c.keys;
    EXPECT_GE(ErrorBeeps(session.host), 1) << c.keys;
    EXPECT_TRUE(Shows(Row(session.host.snapshots[1], 20), "Enter The 'NUMBER' Of Your Selection: --")) << c.keys;
    EXPECT_FALSE(Shows(session.host.snapshots[1], "MISSING FILE")) << c.keys;
    EXPECT_EQ(session.dir.Read("KV.CNF"), before) << c.keys;
    EXPECT_FALSE(session.dir.Exists("RUNWHAT.DAT")) << c.keys;
    EXPECT_TRUE(session.host.startedProgram.empty()) << c.keys;
  }
}

TEST(HandOver, AFileThatCannotBeWrittenIsNamedAndTheSettingsStayInMemory) {
  struct Case {
    // Which write of the run fails: the first belongs to KV.CNF, the second to RUNWHAT.DAT.
    int failWrite;
    // With kOk the box reports a full disk; with another code it shows that code as the DOS error
    // number, such as 5 for kAccessDenied.
    int error;
    const char* box;
    bool settingsSaved;  // KV.CNF already holds the change when the hand-off file fails
  };
  const Case kCases[] = {
      {1, platform::kOk, " CANNOT WRITE 'KV.CNF' - DISK FULL: ", false},
      {1, platform::kAccessDenied, " CANNOT WRITE 'KV.CNF' - DOS ERROR 5: ", false},
      {2, platform::kOk, " CANNOT WRITE 'RUNWHAT.DAT' - DISK FULL: ", true},
      {2, platform::kDriveNotReady, " CANNOT WRITE 'RUNWHAT.DAT' - DOS ERROR 21: ", true},
  };
  for (const Case& c : kCases) {
    FaultySession session;
    const std::string before = EuropeanSettings();
    session.dir.Write("KV.CNF", before);
    session.host.failWrite = c.failWrite;
    session.host.writeError = c.error;
    // Category 1 renamed, then Pack Lists fails; the menu stays, and a second try goes through.
    RunReconfigure(session, "9{Enter}{Home}{CtrlEnd}BOOKS{F1}4{Enter}{Snap}{Enter}{Snap}");
    const auto& host = session.host;
    ASSERT_EQ(host.snapshots.size(), 2u) << c.box;
    EXPECT_TRUE(Shows(Row(host.snapshots[0], 15), c.box)) << c.box << "\n" << host.snapshots[0];
    EXPECT_TRUE(Shows(Row(host.snapshots[1], 20), "Enter The 'NUMBER' Of Your Selection: --")) << c.box;
    EXPECT_FALSE(Shows(host.snapshots[1], "SAVING ALL SETTINGS")) << c.box << ": the menu is drawn again";
    EXPECT_TRUE(host.startedProgram.empty()) << c.box;
    EXPECT_FALSE(session.dir.Exists("RUNWHAT.DAT")) << c.box;
    // The new contents go to a .$$$ file first, so a failed write must also clear that temporary
    // file away.
    EXPECT_FALSE(session.dir.Exists("KV.$$$")) << c.box;
    EXPECT_FALSE(session.dir.Exists("RUNWHAT.$$$")) << c.box;
    // When the second write fails, the first has already put the new KV.CNF in place, and it is
    // not rolled back. When the first fails, the rename never happens and the old bytes remain.
    if (c.settingsSaved) {
      EXPECT_EQ(FileLines(session.dir, "KV.CNF")[1], "BOOKS") << c.box;
    } else {
      EXPECT_EQ(session.dir.Read("KV.CNF"), before) << c.box << ": the old file is whole";
    }
  }
}

TEST(HandOver, ASecondTryAfterAFailedSaveStartsTheProgramWithTheChanges) {
  FaultySession session;
  session.host.failWrite = 1;
  // The last Enter closes the error box. The 4 queued next is then read by the menu, and this time
  // the save succeeds because only write 1 was set to fail.
  session.host.Type("9{Enter}{Home}{CtrlEnd}BOOKS{F1}4{Enter}{Enter}");
  session.host.Type("4{Enter}");
  session.Run(reconfigure::ReconfigureMain);
  EXPECT_EQ(session.host.startedProgram, "CRATEDOC.EXE");
  EXPECT_EQ(FileLines(session.dir, "KV.CNF")[1], "BOOKS");
  // No KV.CNF is written by this test beforehand, so the hand-off carries the default clock and
  // date formats.
  EXPECT_EQ(session.dir.Read("RUNWHAT.DAT"), "CRATEDOC\r\n12\r\nMM/DD/YY\r\n");
}

}  // namespace
