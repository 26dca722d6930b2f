// The reports program asked to end from outside (SIGHUP: its terminal closed) while it waits at a
// prompt: it leaves as its exit does, without the backup question: the data files are closed with
// their checkpoint (no save journal or index journal left), the print job it held is handed on.
#include <gtest/gtest.h>
#include <dirent.h>

#include <string>

#include "reports/report_main.h"
#include "tests/reports/billing_fixture.h"

namespace {

bool AnyJournal(const std::string& directory) {
  bool found = false;
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      found |= name.ends_with(".JNL") || name.ends_with(".SVJ");
    }
    ::closedir(dir);
  }
  return found;
}

TEST(HangUp, AtAPromptAfterARebillTheFilesCloseWithTheirCheckpoint) {
  billing_test::Session session;
  billing_test::WriteFixture(session);
  billing_test::HandOffRebill(session);
  // A new invoice re-billed, then the terminal closes at the next invoice's question.
  session.host.Type("020196031496Yx{Snap}{HangUp}");
  session.Run(control::ReportMain);
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_NE(session.host.snapshots[0].find("RE-BILL This Customer This Amount AGAIN?"), std::string::npos);
  EXPECT_EQ(session.host.endStatus, 128 + 1) << "the status of the hang-up";
  EXPECT_FALSE(session.host.scriptRanOut);
  EXPECT_FALSE(AnyJournal(session.dir.path())) << "the checkpoint of the save journal was not made";
  EXPECT_EQ(session.host.ScreenText().find("BACKUP THE DATA FILES"), std::string::npos);
}

TEST(HangUp, AtTheTestLabelQuestionTheHeldJobIsHandedOnWhole) {
  billing_test::Session session;
  billing_test::WriteFixture(session);
  session.dir.Write("RUNWHAT.DAT", "PRINT\r\n12\r\nMM/DD/YY\r\n");
  session.host.Type("LAY{HangUp}");
  session.Run(control::ReportMain);
  ASSERT_EQ(session.host.printJobs.size(), 1u);
  EXPECT_EQ(session.host.printJobs[0].substr(0, 35), std::string(33, 'X') + "\r\n");
  EXPECT_EQ(session.host.endStatus, 128 + 1);
}

}  // namespace
