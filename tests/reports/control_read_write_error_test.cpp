// The read/write error screen: the error line for every status, the screen's texts, the deleted
// index files and the four choices.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "reports/control/read_write_error.h"
#include "tests/reports/control_fixture.h"
#include "tests/support/power_cut_platform.h"

namespace {

using testing_support::Session;

// The tests that check for deletion write these files first, so a name that is missing after the
// run was removed by the screen.
constexpr const char* kIndexFiles[] = {"CUSTNAME.NDX", "CUSTNUMB.NDX", "INVNAME.NDX", "INVNUMB.NDX", "ACCREC.NDX"};

TEST(ReadWriteError, ErrorLineForEveryStatus) {
  // The lines are compared whole, blanks at the end included: each ends in one blank except that
  // of status 3. Statuses 0, 5 and 8 share the SYSTEM READ/WRITE ERROR text.
  const struct {
    int status;
    const char* line;
  } kCases[] = {
      {0, "ERROR: INVOICE(SaveData 3) - SYSTEM READ/WRITE ERROR "},
      {1, "ERROR: INVOICE(SaveData 3) - MATCHING KEY NOT FOUND "},
      {2, "ERROR: INVOICE(SaveData 3) - DUPLICATE KEY "},
      {3, "ERROR: INVOICE(SaveData 3) - CANNOT CREATE INDEX FILE"},
      {4, "ERROR: INVOICE(SaveData 3) - INDEX FILE Or INDEX ARRAY PROBLEM "},
      {5, "ERROR: INVOICE(SaveData 3) - SYSTEM READ/WRITE ERROR "},
      {6, "ERROR: INVOICE(SaveData 3) - GENERAL I/O ERROR "},
      {7, "ERROR: INVOICE(SaveData 3) - TOO MANY RECORDS IN FILE "},
      {8, "ERROR: INVOICE(SaveData 3) - SYSTEM READ/WRITE ERROR "},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(control::ReadWriteErrorLine("INVOICE(SaveData 3)", c.status), c.line) << "status " << c.status;
  }
}

// Runs the whole screen in its constructor, from preparing the directory to the key that leaves
// it, so a test only looks at what is left in the session afterwards.
struct ErrorScreen {
  Session session;
  int status = 0;
  // The keys must cover the whole visit, since they are queued before the run starts. Both backups
  // exist unless a case leaves one out.
  explicit ErrorScreen(const std::string& keys, bool customerBackup = true, bool invoiceBackup = true) {
    control_test::WriteDataDirectory(session);
    for (const char* index : kIndexFiles) session.dir.Write(index, "index");
    if (customerBackup) session.dir.Write("CUSTOMER.BAK", "customer backup");
    if (invoiceBackup) session.dir.Write("INVOICE.BAK", "invoice backup");
    session.host.Type(keys);
    // Status 2 selects the DUPLICATE KEY line that ScreenTexts looks for.
    status = session.Run([] { control::ShowReadWriteError("INVOICE(SaveData 1.5)", 2); });
  }
  // A single index file still on the disk makes this false.
  bool NoIndexFiles() const {
    for (const char* index : kIndexFiles) {
      if (session.dir.Exists(index)) return false;
    }
    return true;
  }
};

TEST(ReadWriteError, ScreenTexts) {
  // The snapshot comes before the 4, so it holds the screen as it stands while the choice is
  // awaited.
  ErrorScreen screen("{Snap}4");
  const auto& host = screen.session.host;
  ASSERT_EQ(host.snapshots.size(), 1u);
  const std::string& shown = host.snapshots[0];
  for (const char* text : {"ERROR: INVOICE(SaveData 1.5) - DUPLICATE KEY ",
                           "Program 'Restart' needed (Choose Selection #1). If this screen shows",
                           "itself a 2nd time, then choose Selection #2 (System ReBoot). If this",
                           "screen shows itself a 3ed time, then the (*.REC) Data Files are bad.",
                           "Selection #3: CUSTOMER.BAK And INVOICE.BAK Are Copied Over The",
                           " 1:ReStart   2:ReBoot   3:ConvertBackUps   4:Exit:  "}) {
    EXPECT_NE(shown.find(text), std::string::npos) << text;
  }
  EXPECT_TRUE(screen.NoIndexFiles()) << "the indexes are deleted before the user chooses";
  EXPECT_FALSE(host.sounds.empty());
}

TEST(ReadWriteError, TheFourChoices) {
  const struct {
    const char* name;
    const char* keys;
    bool customerBackup, invoiceBackup;
    // An empty string here means that no program may have been started.
    const char* started;
    bool replaced;       // the record files now hold the backups
    const char* shown;   // on the last screen ("" = nothing checked)
  } kCases[] = {
      {"1 restarts the main program", "1", true, true, "KV.EXE", false, ""},
      {"2 starts the main program again", "2", true, true, "KV.EXE", false, ""},
      {"3 with both backups", "3", true, true, "KV.EXE", true, ""},
      {"3 with only CUSTOMER.BAK", "3{Snap}{Enter}", true, false, "", false, "MISSING *.BAK FILES - EXITING PROGRAM"},
      {"4 exits", "4", true, true, "", false, ""},
      {"F10 exits at once", "{F10}", true, true, "", false, " 1:ReStart   2:ReBoot"},
  };
  for (const auto& c : kCases) {
    ErrorScreen screen(c.keys, c.customerBackup, c.invoiceBackup);
    const auto& host = screen.session.host;
    const auto& dir = screen.session.dir;
    EXPECT_EQ(host.startedProgram, c.started) << c.name;
    // Comparing with a bool checks both directions: where replaced is false, the record file must
    // hold something other than the backup. With only CUSTOMER.BAK present, even CUSTOMER.REC has
    // to stay as it was, because the two files are restored together or not at all.
    EXPECT_EQ(dir.Read("CUSTOMER.REC") == "customer backup", c.replaced) << c.name;
    EXPECT_EQ(dir.Read("INVOICE.REC") == "invoice backup", c.replaced) << c.name;
    EXPECT_TRUE(screen.NoIndexFiles()) << c.name;
    if (*c.shown != '\0') {
      // The F10 case types no {Snap}, so its text is looked for on the screen left at the end. The
      // case with a missing backup takes its snapshot before {Enter} answers the message.
      const std::string shown = host.snapshots.empty() ? host.ScreenText() : host.snapshots.back();
      EXPECT_NE(shown.find(c.shown), std::string::npos) << c.name;
    }
  }
}

TEST(ReadWriteError, TheDeletedIndexFilesStayDeletedAfterAPowerCut) {
  // ErrorScreen is tied to the plain Session, so the steps of its constructor are repeated here on
  // the platform that can lose power.
  testing_support::BasicSession<testing_support::PowerCutPlatform> session;
  control_test::WriteDataDirectory(session.dir);
  for (const char* index : kIndexFiles) session.dir.Write(index, "index");
  // Has to stand after the writes and before the run: the index files then belong to the durable
  // disk, and only a deletion that is itself durable keeps them away after PowerOn.
  session.host.TakeDiskAsDurable();
  session.host.Type("4");
  session.Run([] { control::ShowReadWriteError("INVOICE(SaveData 1.5)", 2); });
  session.host.PowerOn();  // as a power cut at the choice would leave the disk
  for (const char* index : kIndexFiles) EXPECT_FALSE(session.dir.Exists(index)) << index;
  // Guards against a false pass: a disk that came back empty would satisfy the index checks too.
  EXPECT_TRUE(session.dir.Exists("INVOICE.REC"));
}

TEST(ReadWriteError, ABackupThatCannotBeCopiedLeavesBothRecordFilesAlone) {
  Session session;
  control_test::WriteDataDirectory(session);
  session.dir.Write("CUSTOMER.BAK", "customer backup");
  session.dir.Write("INVOICE.BAK", "invoice backup");
  // The file has to go first, because create_directory cannot make a directory where a file of
  // that name exists.
  std::filesystem::remove(session.dir.File("INVOICE.REC"));
  std::filesystem::create_directory(session.dir.File("INVOICE.REC"));  // cannot be replaced
  session.host.Type("3{Snap}{Enter}");
  session.Run([] { control::ShowReadWriteError("INVOICE(SaveData 4)", 5); });
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_NE(session.host.snapshots[0].find("CANNOT COPY INVOICE.BAK - NO DATA FILE WAS CHANGED"), std::string::npos);
  // CUSTOMER.BAK has no obstacle of its own, so this shows that the failure with the invoices also
  // holds back the customers.
  EXPECT_NE(session.dir.Read("CUSTOMER.REC"), "customer backup") << "customers are not restored without invoices";
  EXPECT_TRUE(session.host.startedProgram.empty()) << "the main program is not started on half-restored files";
  EXPECT_TRUE(std::filesystem::is_directory(session.dir.File("INVOICE.REC")));
}

}  // namespace
