// Selection 15: every setting back to the defaults.
#include <gtest/gtest.h>

#include "tests/reconfigure/faulty_session.h"
#include "tests/reconfigure/reconfigure_fixture.h"

namespace {

using reconfigure_test::DefaultSettings;
using reconfigure_test::FaultySession;
using reconfigure_test::Row;
using reconfigure_test::RunReconfigure;
using reconfigure_test::SettingsFileBytes;
using reconfigure_test::Shows;

namespace setting = common::setting;

// Selection 15 is run against a KV.CNF that differs from the defaults, and the file is compared
// byte for byte afterwards. The table test needs two runs on one directory: the first answers the
// question and shows whether the file is gone, the second saves whatever the program then finds.
// The last test stays within one run and checks where F10 leads from the menu and from the
// question.
std::string ChangedSettings() {
  common::SettingsTable settings = DefaultSettings();
  settings[setting::SalesCategoryName(1)] = "BOOKS";
  settings[setting::DateFormat] = "DD/MM/YY";
  return SettingsFileBytes(settings);
}

TEST(ResetToDefaults, TheAnswersAndWhatBecomesOfKvCnf) {
  struct Case {
    const char* name;
    const char* answer;
    // Makes the host refuse to delete KV.CNF, which has to stop the reset as a whole.
    bool refuseDelete;
    bool gone;          // KV.CNF deleted before the next save
    bool savedDefaults;  // F10 afterwards saves the defaults
    // A null notice means that no second box is expected and the menu is back at once.
    const char* notice;  // the second box
  };
  const Case kCases[] = {
      {"Y resets", "Y", false, true, true, " ALL SETTINGS HAVE BEEN RESET TO THE ORIGINAL DEFAULT SETTING: "},
      {"Enter counts as Y", "{Enter}", false, true, true, " ALL SETTINGS HAVE BEEN RESET TO THE ORIGINAL DEFAULT SETTING: "},
      {"N changes nothing", "N", false, false, false, nullptr},
      {"Esc changes nothing", "{Esc}", false, false, false, nullptr},
      {"a file that cannot be deleted is reported", "Y", true, false, false,
       " CANNOT DELETE 'KV.CNF' - DOS ERROR 5 - NOTHING RESET: "},
  };
  for (const Case& c : kCases) {
    FaultySession session;
    const std::string before = ChangedSettings();
    session.dir.Write("KV.CNF", before);
    if (c.refuseDelete) session.host.refuseDelete = "KV.CNF";
    // The first snapshot is taken at the question, the second after the answer, while a notice is
    // still open.
    RunReconfigure(session, std::string("15{Enter}{Snap}") + c.answer + "{Snap}");
    const auto& host = session.host;
    ASSERT_EQ(host.snapshots.size(), 2u) << c.name;
    EXPECT_TRUE(Shows(Row(host.snapshots[0], 9), " Resets EVERYTHING To The Original Default Settings. Continue? (Y/N): "))
        << c.name;
    if (c.notice != nullptr) {
      EXPECT_TRUE(Shows(Row(host.snapshots[1], 12), c.notice)) << c.name << "\n" << host.snapshots[1];
    } else {
      EXPECT_TRUE(Shows(Row(host.snapshots[1], 20), "Enter The 'NUMBER' Of Your Selection: --")) << c.name;
    }
    // Checked before the second run, because its F10 writes KV.CNF again.
    EXPECT_EQ(session.dir.Exists("KV.CNF"), !c.gone) << c.name;

    // After a reset there is no file to load, so the defaults are written; in the other cases the
    // changed settings come back with identical bytes.
    RunReconfigure(session, "{F10}");  // the next run on the directory saves what it found
    EXPECT_EQ(session.dir.Read("KV.CNF"), c.savedDefaults ? SettingsFileBytes(DefaultSettings()) : before) << c.name;
  }
}

TEST(ResetToDefaults, TheMenuStaysAfterTheResetAndF10AtTheQuestionLeaves) {
  FaultySession session;
  session.dir.Write("KV.CNF", ChangedSettings());
  // The reset itself does not end the program: the closing F10 is still needed to start KV.EXE and
  // to write the defaults to the file.
  RunReconfigure(session, "15{Enter}YY{F10}");
  EXPECT_EQ(session.host.startedProgram, "KV.EXE") << "F10 closing the notice does not leave, F10 on the menu does";
  EXPECT_EQ(session.dir.Read("KV.CNF"), SettingsFileBytes(DefaultSettings()));

  // A second session is needed because the first directory now holds the defaults, which would
  // hide an unwanted reset.
  FaultySession other;
  other.dir.Write("KV.CNF", ChangedSettings());
  RunReconfigure(other, "15{Enter}{F10}");
  EXPECT_EQ(other.host.startedProgram, "KV.EXE");
  EXPECT_EQ(other.dir.Read("KV.CNF"), ChangedSettings());
}

}  // namespace
