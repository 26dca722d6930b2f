// Selection 12, the backup menu: the insurance backups to drive A: and back, the .BAK copies put back,
// the drive check and the disk confirmation, each restore leaving a record file with its own indexes.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/reconfigure/backup_fixture.h"
#include "tests/reconfigure/reconfigure_fixture.h"

namespace {

using reconfigure_test::BackupSession;
using reconfigure_test::FileNames;
using reconfigure_test::GroupBytes;
using reconfigure_test::kCustomerGroup;
using reconfigure_test::kInvoiceGroup;
using reconfigure_test::Row;
using reconfigure_test::Shows;

// FileNames sorts what it finds, so this list has to stay in sorted order for the comparison to
// hold. It is the two record files with their five indexes and nothing else: a .BAK copy or a work
// file left behind makes the comparison fail.
const std::vector<std::string> kDataDirectoryFiles{"ACCREC.NDX",   "CUSTNAME.NDX", "CUSTNUMB.NDX", "CUSTOMER.REC",
                                                   "INVNAME.NDX",  "INVNUMB.NDX",  "INVOICE.REC"};

// Each row is a fresh session whose keys follow "12{Enter}", so one row's choice cannot affect the
// next. {Esc} and {Up} are expected to open the same function as A, lower case counts as upper
// case (b), and X leaves the backup menu where it is.
TEST(BackupMenu, ItsKeysOpenTheFunctionsAndF1AndF10Leave) {
  struct Case {
    const char* keys;
    const char* shows;  // in the snapshot taken after the keys
    const char* started;
  };
  const Case kCases[] = {
      {"A", " CONVERT BACKUP FILES TO DATA FILES ", ""},
      {"{Esc}", " CONVERT BACKUP FILES TO DATA FILES ", ""},
      {"{Up}", " CONVERT BACKUP FILES TO DATA FILES ", ""},
      {"b", "CREATE INSURANCE BACKUP FILES", ""},
      {"C", "COPY & USE INSURANCE BACKUP FILE", ""},
      {"X", "Make Your Selection: (A/B/C): ", ""},
      {"{F1}", "Enter The 'NUMBER' Of Your Selection:", ""},
      {"{F10}", "", "KV.EXE"},
  };
  for (const Case& c : kCases) {
    BackupSession session;
    session.Run(std::string("12{Enter}") + c.keys + "{Snap}");
    EXPECT_EQ(session.host.startedProgram, c.started) << c.keys;
    // The F10 row has no screen to check: the program has ended and only the started program tells
    // the result. The other rows expect that name to be empty, which shows that they stayed inside
    // the program.
    if (*c.shows == '\0') continue;
    ASSERT_EQ(session.host.snapshots.size(), 1u) << c.keys;
    EXPECT_TRUE(Shows(session.host.snapshots[0], c.shows)) << c.keys << "\n" << session.host.snapshots[0];
  }
}

// The user's story: insurance backups made on drive A:, the data files changed afterwards, and the
// backups copied back; the record files are those of the backup, with indexes built from them.
TEST(BackupMenu, InsuranceBackupsGoToDriveAAndComeBackWithTheirIndexes) {
  BackupSession session;
  session.WriteDataFiles(1);
  const std::string customers = GroupBytes(session.dir, kCustomerGroup);
  const std::string invoices = GroupBytes(session.dir, kInvoiceGroup);

  // B opens the function and each Y answers for one file, CUSTOMER.REC and then INVOICE.REC.
  session.Run("12{Enter}BYY{Snap}x{F1}");
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(Row(session.host.snapshots[0], 15), "COMPLETED SUCCESSFUL BACKUP OF FILES"));
  EXPECT_EQ(session.ReadA("CUSTOMER.REC"), session.dir.Read("CUSTOMER.REC"));
  EXPECT_EQ(session.ReadA("INVOICE.REC"), session.dir.Read("INVOICE.REC"));
  // Only the two record files go to the diskette, without indexes, so a restore has to build the
  // indexes again from the records.
  EXPECT_EQ(FileNames(session.DriveA()), (std::vector<std::string>{"CUSTOMER.REC", "INVOICE.REC"}));

  session.WriteDataFiles(2);
  // If both seeds gave the same bytes, the comparisons at the end would hold even when nothing was
  // copied back, so the test stops here in that case.
  ASSERT_NE(GroupBytes(session.dir, kCustomerGroup), customers);
  // Snapshots of both runs collect in the same host. Clearing them lets the indexes 0 to 2 below
  // count from the second run.
  session.host.snapshots.clear();
  // A fixed file time makes the listing predictable: 21:05 on 15 March 1996 must appear as
  // "3-15-96" and "9:05p".
  ASSERT_EQ(session.host.SetFileStamp("A:CUSTOMER.REC", {1996, 3, 15, 21, 5, 0}), 0);
  // For each file there are two questions: the first Y asks for the copy, the second confirms the
  // disk. The snapshots therefore show the disk confirmation for CUSTOMER.REC, the question for
  // INVOICE.REC, and the final notice after "YY" has dealt with that file.
  session.Run("12{Enter}CY{Snap}Y{Snap}YY{Snap}x{F1}");
  ASSERT_EQ(session.host.snapshots.size(), 3u);
  // The disk confirmation lists the drive's files as DIR does.
  const std::string& listing = session.host.snapshots[0];
  EXPECT_TRUE(Shows(listing, " Directory of  A:\\")) << listing;
  // The size is right-aligned in nine columns, so a size of 4 digits gets 5 blanks before it. The
  // subtraction is unsigned and needs a size of at most nine digits.
  const std::string size = std::to_string(session.ReadA("CUSTOMER.REC").size());
  EXPECT_TRUE(Shows(listing, "CUSTOMER REC" + std::string(9 - size.size(), ' ') + size + "   3-15-96   9:05p")) << listing;
  EXPECT_TRUE(Shows(listing, "        2 File(s)")) << listing;
  EXPECT_TRUE(Shows(listing, "IS THE CORRECT DISK INSTALLED? (Y/N):")) << listing;
  EXPECT_TRUE(Shows(session.host.snapshots[1], "READY TO COPY 'INVOICE.REC' FROM DRIVE A:"));
  EXPECT_TRUE(Shows(session.host.snapshots[2], "BACKUPS COMPLETE - NO ERRORS DETECTED"));
  EXPECT_FALSE(Shows(session.host.snapshots[2], "W O R K I N G")) << "the working box goes when the work is done";

  // The rebuilt indexes are byte for byte those built from the same records before.
  EXPECT_EQ(GroupBytes(session.dir, kCustomerGroup), customers);
  EXPECT_EQ(GroupBytes(session.dir, kInvoiceGroup), invoices);
  EXPECT_EQ(session.Problems(), std::vector<std::string>{});
  EXPECT_EQ(FileNames(session.dir.path()), kDataDirectoryFiles) << "nothing is left beside the data files";
}

// INVOICE.BAK is taken from seed 1 and the data files are then replaced by seed 2, with no
// CUSTOMER.BAK made. The invoice group must return to its seed 1 bytes, indexes included, although
// the .BAK holds only the records. The customer group must keep its seed 2 bytes: a missing copy
// is reported and does not stop the other file.
TEST(BackupMenu, TheBakCopiesComeBackWithTheirIndexesAndAMissingOneIsReported) {
  BackupSession session;
  session.WriteDataFiles(1);
  const std::string invoices = GroupBytes(session.dir, kInvoiceGroup);
  std::filesystem::copy_file(session.dir.File("INVOICE.REC"), session.dir.File("INVOICE.BAK"));
  session.WriteDataFiles(2);
  const std::string customers = GroupBytes(session.dir, kCustomerGroup);

  session.Run("12{Enter}AY{Snap}x");
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  const std::string& screen = session.host.snapshots[0];
  EXPECT_TRUE(Shows(Row(screen, 9), " MISSING FILE - CUSTOMER.BAK ")) << screen;
  EXPECT_TRUE(Shows(Row(screen, 10), "UNABLE TO BACKUP CUSTOMER.REC")) << screen;
  EXPECT_TRUE(Shows(Row(screen, 13), "Copying INVOICE.BAK To INVOICE.REC")) << screen;
  EXPECT_TRUE(Shows(Row(screen, 14), "Successful Backup")) << screen;
  EXPECT_TRUE(Shows(Row(screen, 16), "Press Any Key To Continue...")) << screen;
  EXPECT_EQ(GroupBytes(session.dir, kInvoiceGroup), invoices);
  EXPECT_EQ(GroupBytes(session.dir, kCustomerGroup), customers);
  EXPECT_EQ(session.Problems(), std::vector<std::string>{});
}

// The .BAK holds seed 1 while the data file holds seed 2, so a restore made in spite of the answer
// would change the customer group. Each of the three answers leads to the main menu, unlike N in
// functions B and C, which stays within the backup menu.
TEST(BackupMenu, RestoringTheBakCopiesIsAskedFirst) {
  for (const char* answer : {"N", "{Esc}", "{F1}"}) {
    BackupSession session;
    session.WriteDataFiles(1);
    std::filesystem::copy_file(session.dir.File("CUSTOMER.REC"), session.dir.File("CUSTOMER.BAK"));
    session.WriteDataFiles(2);
    const std::string customers = GroupBytes(session.dir, kCustomerGroup);
    session.Run(std::string("12{Enter}A") + answer + "{Snap}");
    EXPECT_EQ(GroupBytes(session.dir, kCustomerGroup), customers) << answer;
    ASSERT_EQ(session.host.snapshots.size(), 1u) << answer;
    EXPECT_TRUE(Shows(session.host.snapshots[0], "Enter The 'NUMBER' Of Your Selection:")) << answer;
  }
}

// The disk confirmation: only Y or Enter say that the disk is right.
TEST(BackupMenu, OnlyYOrEnterConfirmTheDisk) {
  struct Case {
    const char* key;
    bool copied;
    const char* next;  // what the screen shows after it (and the install notice, when asked)
  };
  // In "N{Enter}" the N brings up the install notice and Enter answers it. The question for
  // CUSTOMER.REC then comes again, whereas a confirmed disk moves on to INVOICE.REC.
  const Case kCases[] = {
      {"Y", true, "READY TO COPY 'INVOICE.REC' FROM DRIVE A:"},
      {"{Enter}", true, "READY TO COPY 'INVOICE.REC' FROM DRIVE A:"},
      {"N{Enter}", false, "READY TO COPY 'CUSTOMER.REC' FROM DRIVE A:"},
      {"{Esc}{Enter}", false, "READY TO COPY 'CUSTOMER.REC' FROM DRIVE A:"},
      {"{Up}N", false, "READY TO COPY 'CUSTOMER.REC' FROM DRIVE A:"},
      {"{F1}", false, "Enter The 'NUMBER' Of Your Selection:"},
      {"{F10}", false, ""},
  };
  for (const Case& c : kCases) {
    BackupSession session;
    session.WriteDataFiles(1);
    // Only CUSTOMER.REC is put on the drive, because no row goes further than the question for the
    // second file.
    std::filesystem::copy_file(session.dir.File("CUSTOMER.REC"), session.DriveA() + "/CUSTOMER.REC");
    session.WriteDataFiles(2);
    // Both contents are read before the run, since a confirmed copy overwrites the data file with
    // the backup.
    const std::string before = session.dir.Read("CUSTOMER.REC");
    const std::string backup = session.ReadA("CUSTOMER.REC");
    // The install notice of a wrong disk is on the screen before the question comes again.
    session.Run(std::string("12{Enter}CY") + c.key + "{Snap}");
    EXPECT_EQ(session.dir.Read("CUSTOMER.REC"), c.copied ? backup : before) << c.key;
    // An empty next marks the row that leaves the program: KV.EXE must then have been started, and
    // there is no screen to compare.
    EXPECT_EQ(session.host.startedProgram, *c.next == '\0' ? "KV.EXE" : "") << c.key;
    if (*c.next == '\0') continue;
    ASSERT_EQ(session.host.snapshots.size(), 1u) << c.key;
    EXPECT_TRUE(Shows(session.host.snapshots[0], c.next)) << c.key << "\n" << session.host.snapshots[0];
  }
}

// Drive A: is an empty directory here and no data files are written, so the disk is asked about
// even when it holds nothing to copy.
TEST(BackupMenu, AWrongDiskShowsTheInstallNotice) {
  BackupSession session;
  session.Run("12{Enter}CYN{Snap}");
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(Row(session.host.snapshots[0], 15), "INSTALL CORRECT DISK - Press 'ENTER' When Ready: "));
}

// The question of each file of functions B and C: N goes on (C) or back to the backup menu.
TEST(BackupMenu, NoAtAQuestionSkipsTheFile) {
  struct Case {
    const char* keys;
    const char* shows;
  };
  // In function C an N passes to the next file, so it takes two to reach the menu. In function B a
  // single N returns there from either file, and INVOICE.REC is not offered after an N for
  // CUSTOMER.REC.
  const Case kCases[] = {
      {"CN", "READY TO COPY 'INVOICE.REC' FROM DRIVE A:"},
      {"CNN", "Make Your Selection: (A/B/C): "},
      {"BN", "Make Your Selection: (A/B/C): "},
      {"BYN", "Make Your Selection: (A/B/C): "},
      {"BY{Esc}", "Make Your Selection: (A/B/C): "},
      {"BY{F1}", "Enter The 'NUMBER' Of Your Selection:"},
  };
  for (const Case& c : kCases) {
    BackupSession session;
    session.WriteDataFiles(1);
    session.Run(std::string("12{Enter}") + c.keys + "{Snap}");
    ASSERT_EQ(session.host.snapshots.size(), 1u) << c.keys;
    EXPECT_TRUE(Shows(session.host.snapshots[0], c.shows)) << c.keys << "\n" << session.host.snapshots[0];
  }
}

TEST(BackupMenu, TheBackupDriveIsTheOtherDisketteDrive) {
  struct Case {
    char current;
    const char* ready;
    bool insertLine;
  };
  // From C: the backups go to A:, but when A: is itself the current drive they go to B:.
  const Case kCases[] = {{'C', "READY TO COPY 'CUSTOMER.REC' TO DRIVE A:", true},
                         {'A', "READY TO COPY 'CUSTOMER.REC' TO DRIVE B:", false}};
  for (const Case& c : kCases) {
    BackupSession session;
    session.host.currentDrive = c.current;
    session.Run("12{Enter}B{Snap}");
    ASSERT_EQ(session.host.snapshots.size(), 1u);
    const std::string& screen = session.host.snapshots[0];
    EXPECT_TRUE(Shows(Row(screen, 13), c.ready)) << screen;
    // The line is compared with a bool because its absence matters too: with B: as the target, the
    // screen must not ask for a disk in drive A:.
    EXPECT_EQ(Shows(Row(screen, 15), "Insert CUSTOMER 'Insurance Backup' Disk Into Drive A:"), c.insertLine) << screen;
  }
}

// A drive that cannot be used: its notice, and nothing copied.
TEST(BackupMenu, TheDriveCheckStopsEveryCopy) {
  struct Case {
    int driveResult;  // what the platform says of the drive (-1: A: without its directory)
    const char* notice;
  };
  // An A: without its directory must give the same notice as the result 21. The results 3 and 5
  // each have a notice of their own.
  const Case kCases[] = {
      {-1, " ERROR: DRIVE A: - OPEN DOOR: "},
      {21, " ERROR: DRIVE A: - OPEN DOOR: "},
      {3, " ERROR: DRIVE A: - NO SUCH DRIVE: "},
      {5, " ERROR: DRIVE A: -- BAD DISK: "},
  };
  for (const Case& c : kCases) {
    for (const char* function : {"BY", "CY"}) {
      // Drive A: gets a directory only for the rows with a forced result, so there the notice
      // comes from the drive check alone and not from a missing directory. With -1 the host falls
      // back to the platform's own check, which finds no directory.
      BackupSession session(c.driveResult >= 0);
      session.WriteDataFiles(1);
      if (c.driveResult >= 0) std::filesystem::copy_file(session.dir.File("CUSTOMER.REC"), session.DriveA() + "/CUSTOMER.REC");
      session.host.driveResult = c.driveResult;
      const std::string before = session.dir.Read("CUSTOMER.REC");
      // The first snapshot holds the notice; x dismisses it and the second must show the backup
      // menu, so the function ends there and does not go on to ask about INVOICE.REC.
      session.Run(std::string("12{Enter}") + function + "{Snap}x{Snap}");
      ASSERT_EQ(session.host.snapshots.size(), 2u) << function << c.notice;
      EXPECT_TRUE(Shows(Row(session.host.snapshots[0], 23), c.notice)) << function << "\n" << session.host.snapshots[0];
      EXPECT_TRUE(Shows(session.host.snapshots[1], "Make Your Selection: (A/B/C): ")) << function << c.notice;
      EXPECT_EQ(session.dir.Read("CUSTOMER.REC"), before) << function << c.notice;
      // In the -1 row drive A: has no directory, so there is no file on it to read.
      if (c.driveResult >= 0) {
        EXPECT_EQ(session.ReadA("CUSTOMER.REC"), before) << function << c.notice;
      }
    }
  }
}

}  // namespace
