// What the backups, restores, erase and the settings save leave when a write fails part way, and
// when an invoice save failed before them: every record file with its indexes, every copy on drive
// A: and the settings file is whole, either as it was or as the function makes it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <utility>

#include "common/console.h"
#include "store/billing/save_journal.h"
#include "store/directory/leftovers.h"
#include "store/records/record_files.h"
#include "tests/reconfigure/backup_fixture.h"
#include "tests/reconfigure/reconfigure_fixture.h"

namespace {

using reconfigure_test::BackupSession;
using reconfigure_test::FileNames;
using reconfigure_test::GroupBytes;
using reconfigure_test::kCustomerGroup;
using reconfigure_test::kInvoiceGroup;
using reconfigure_test::Shows;
using Clock = std::chrono::steady_clock;

// The files a function may change, each group whole or not at all.
struct Files {
  std::string customers, invoices, customerCopy, invoiceCopy, settings;
};
Files FilesOf(const BackupSession& session) {
  return {GroupBytes(session.dir, kCustomerGroup), GroupBytes(session.dir, kInvoiceGroup),
          session.ReadA("CUSTOMER.REC"), session.ReadA("INVOICE.REC"),
          session.dir.Exists("KV.CNF") ? session.dir.Read("KV.CNF") : ""};
}

// Each group of files, and each copy on drive A:, is as it was before the function or as the
// function leaves it; with together, both record files with their indexes are as they were or both
// as the function leaves them (a restore of the two .BAK copies).
void ExpectEachAsBeforeOrAfter(const Files& left, const Files& before, const Files& after, bool together = false) {
  EXPECT_TRUE(left.customers == before.customers || left.customers == after.customers);
  EXPECT_TRUE(left.invoices == before.invoices || left.invoices == after.invoices);
  if (together) {
    EXPECT_EQ(left.customers == after.customers, left.invoices == after.invoices)
        << "the customers and the invoices are restored together";
  }
  EXPECT_TRUE(left.customerCopy == before.customerCopy || left.customerCopy == after.customerCopy);
  EXPECT_TRUE(left.invoiceCopy == before.invoiceCopy || left.invoiceCopy == after.invoiceCopy);
  EXPECT_TRUE(left.settings == before.settings || left.settings == after.settings);
}

void PrepareFiles(BackupSession& session) { reconfigure_test::WriteBackupFixture(session.dir, session.DriveA()); }

struct Operation {
  const char* test;  // the test's name
  const char* name;
  const char* keys;  // from the main menu; what follows a failure notice goes on harmlessly
  bool together = false;  // both record files change in one step
};
const Operation kOperations[] = {
    {"RestoreBak", "restore the .BAK copies", "12{Enter}AYx", true},
    {"InsuranceBackups", "insurance backups", "12{Enter}BYYx{F1}"},
    {"RestoreInsurance", "restore the insurance backups", "12{Enter}CYYYYx{F1}"},
    {"EraseInvoices", "erase the invoice file", "13{Enter}CIYx"},
    {"EraseCustomers", "erase the customer file", "13{Enter}CCYx"},
    {"SettingsSave", "save the settings on the way out", "{F10}"},
};

// Files that a failed copy, build or replacement could leave beside the data files.
std::vector<std::string> LeftBeside(const std::string& directory) {
  std::vector<std::string> left;
  for (const std::string& name : FileNames(directory)) {
    if (name.ends_with(".NEW") || name.ends_with(".$$$") || name.ends_with(".LST") || name.ends_with(".JNL")) {
      left.push_back(name);
    }
  }
  return left;
}

class BackupFaultsAtEveryWrite : public ::testing::TestWithParam<Operation> {};

TEST_P(BackupFaultsAtEveryWrite, AWriteThatFailsAtAnyPointLeavesEveryFileWhole) {
  const Operation& op = GetParam();
  Files before, after;
  int writes = 0;
  {
    BackupSession session;
    PrepareFiles(session);
    before = FilesOf(session);
    session.Run(op.keys);
    after = FilesOf(session);
    writes = session.host.writes;
  }
  ASSERT_GE(writes, 1) << op.name;
  for (int n = 1; n <= writes; ++n) {
    SCOPED_TRACE(std::string(op.name) + ", write " + std::to_string(n) + " of " + std::to_string(writes) + " fails");
    BackupSession session;
    PrepareFiles(session);
    session.host.failWrite = n;
    session.Run(op.keys);
    ExpectEachAsBeforeOrAfter(FilesOf(session), before, after, op.together);
    EXPECT_EQ(LeftBeside(session.dir.path()), std::vector<std::string>{});
    EXPECT_EQ(LeftBeside(session.DriveA()), std::vector<std::string>{});
    EXPECT_EQ(session.Problems(), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(EachFunction, BackupFaultsAtEveryWrite, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& param) { return std::string(param.param.test); });

// The program as a real process, killed (SIGKILL) at random moments of each function: once the
// next program has put right what it left, every record file is with its own indexes as it was
// or as the function makes it, every copy on drive A: is one of the two, and the files are sound.
class BackupKilledAtRandomMoments : public ::testing::TestWithParam<Operation> {};

TEST_P(BackupKilledAtRandomMoments, LeavesEveryFileWholeOnceSettled) {
  const Operation& op = GetParam();
  Files before, after;
  Clock::duration whole{};
  {
    BackupSession session;
    PrepareFiles(session);
    before = FilesOf(session);
    const Clock::time_point start = Clock::now();
    session.Run(op.keys);
    whole = Clock::now() - start;
    after = FilesOf(session);
  }
  std::mt19937 random(20261231);
  // The child starts later than the run measured here: the delays reach to twice its length.
  const auto longest = 2 * std::chrono::duration_cast<std::chrono::microseconds>(whole).count() + 1;
  for (int run = 0; run < 12; ++run) {
    const auto delay = std::chrono::microseconds(static_cast<long>(random() % static_cast<unsigned long>(longest)));
    SCOPED_TRACE(std::string(op.name) + ", killed after " + std::to_string(delay.count()) + " us");
    BackupSession session;
    PrepareFiles(session);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      session.Run(op.keys);
      std::_Exit(0);
    }
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(session.Settle(), "");
    ExpectEachAsBeforeOrAfter(FilesOf(session), before, after, op.together);
    EXPECT_EQ(LeftBeside(session.dir.path()), std::vector<std::string>{});
    EXPECT_EQ(session.Problems(), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(EachFunction, BackupKilledAtRandomMoments, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& param) { return std::string(param.param.test); });

// A diskette that is full or write-protected: the copy-failure notice, and the copy that was there
// before is whole.
TEST(BackupFaults, AFailedCopyToDriveAShowsItsNotice) {
  for (bool protectedDisk : {false, true}) {
    BackupSession session;
    PrepareFiles(session);
    const std::string copy = session.ReadA("CUSTOMER.REC");
    if (protectedDisk) {
      session.host.writeProtected = 'A';
    } else {
      session.host.failWrite = 1;
    }
    session.Run("12{Enter}BY{Snap}x{Snap}");
    ASSERT_EQ(session.host.snapshots.size(), 2u) << protectedDisk;
    EXPECT_TRUE(Shows(reconfigure_test::Row(session.host.snapshots[0], 23), " COPY FAILURE - UNABLE TO COPY FILE: "))
        << protectedDisk;
    EXPECT_TRUE(Shows(session.host.snapshots[1], "Make Your Selection: (A/B/C): ")) << protectedDisk;
    EXPECT_EQ(session.ReadA("CUSTOMER.REC"), copy) << protectedDisk;
    EXPECT_EQ(LeftBeside(session.DriveA()), std::vector<std::string>{}) << protectedDisk;
  }
}

// A record file or index that may not be replaced stops its restore or erase before anything is
// written, so that no replacement is left half made.
TEST(BackupFaults, AReadOnlyFileIsNotReplaced) {
  struct Case {
    const char* keys;
    const char* readOnly;
    int row;
    const char* shows;
  };
  const Case kCases[] = {
      {"12{Enter}AY{Snap}", "INVNAME.NDX", 14, "ERROR: UNABLE TO COPY FILE"},
      {"12{Enter}CNYY{Snap}", "INVOICE.REC", 23, " COPY FAILURE - UNABLE TO COPY FILE: "},
      {"13{Enter}CIY{Snap}", "ACCREC.NDX", 23, "UNABLE TO ERASE INVOICE.REC: CANNOT REPLACE ACCREC.NDX"},
  };
  for (const Case& c : kCases) {
    BackupSession session;
    PrepareFiles(session);
    const std::string invoices = GroupBytes(session.dir, kInvoiceGroup);
    session.host.readOnlyFile = c.readOnly;
    session.Run(c.keys);
    ASSERT_EQ(session.host.snapshots.size(), 1u) << c.keys;
    EXPECT_TRUE(Shows(reconfigure_test::Row(session.host.snapshots[0], c.row), c.shows))
        << c.keys << "\n" << session.host.snapshots[0];
    EXPECT_EQ(GroupBytes(session.dir, kInvoiceGroup), invoices) << c.keys;
    EXPECT_EQ(LeftBeside(session.dir.path()), std::vector<std::string>{}) << c.keys;
  }
}

// The code points of a screen row without the blanks around it.
size_t Width(const std::string& row) {
  const size_t first = row.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  const size_t last = row.find_last_not_of(' ');
  size_t width = 0;
  for (size_t i = first; i <= last; ++i) width += (static_cast<unsigned char>(row[i]) & 0xC0) != 0x80;
  return width;
}

// A restore of the two .BAK copies in which one copy fails restores neither file, and the panel is
// as wide as the longest reason it shows, which is shown whole.
TEST(BackupFaults, ACopyOfTheBakFilesThatFailsRestoresNeither) {
  struct Case {
    int failWrite;            // 1: the first block of CUSTOMER.BAK's copy; 0: none
    const char* readOnly;     // a file of the invoices that may not be replaced
    int failedRow;            // the reason of the file that failed
    const char* reason;
    int keptRow;              // the other file, copied and then not put in place
  };
  const Case kCases[] = {
      {1, "", 11, "CANNOT COPY CUSTOMER.BAK (NOT ENOUGH DISK SPACE)", 15},
      {0, "INVNAME.NDX", 15, "CANNOT REPLACE INVNAME.NDX (ACCESS DENIED)", 11},
  };
  for (const Case& c : kCases) {
    BackupSession session;
    PrepareFiles(session);
    const std::string customers = GroupBytes(session.dir, kCustomerGroup);
    const std::string invoices = GroupBytes(session.dir, kInvoiceGroup);
    session.host.failWrite = c.failWrite;
    session.host.readOnlyFile = c.readOnly;
    session.Run("12{Enter}AY{Snap}");
    ASSERT_EQ(session.host.snapshots.size(), 1u) << c.reason;
    const std::string& screen = session.host.snapshots[0];
    for (int row : {10, 14}) {
      EXPECT_TRUE(Shows(reconfigure_test::Row(screen, row), "ERROR: UNABLE TO COPY FILE")) << c.reason << "\n" << screen;
    }
    EXPECT_TRUE(Shows(reconfigure_test::Row(screen, c.failedRow), c.reason)) << screen;
    const std::string kept = "KEPT AS IT WAS: THE OTHER FILE CANNOT BE COPIED";
    EXPECT_TRUE(Shows(reconfigure_test::Row(screen, c.keptRow), kept)) << screen;
    // The frame on row 7 reaches past the longest text, a blank on either side.
    EXPECT_GE(Width(reconfigure_test::Row(screen, 7)), std::max(std::strlen(c.reason), kept.size()) + 4) << screen;
    EXPECT_EQ(GroupBytes(session.dir, kCustomerGroup), customers) << c.reason;
    EXPECT_EQ(GroupBytes(session.dir, kInvoiceGroup), invoices) << c.reason;
    EXPECT_EQ(LeftBeside(session.dir.path()), std::vector<std::string>{}) << c.reason;
  }
}

// A reason too long for one line of a notice is shown whole on two, the box framing both.
TEST(BackupFaults, AnEraseThatFailsSaysWhyInFull) {
  BackupSession session;
  PrepareFiles(session);
  const std::string customers = GroupBytes(session.dir, kCustomerGroup);
  session.host.failWrite = 1;  // the new, empty CUSTOMER.NEW
  session.Run("13{Enter}CCY{Snap}");
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  const std::string& screen = session.host.snapshots[0];
  const std::string first = reconfigure_test::Row(screen, 23), second = reconfigure_test::Row(screen, 24);
  EXPECT_TRUE(Shows(first, "UNABLE TO ERASE CUSTOMER.REC: CANNOT WRITE CUSTOMER.NEW (NOT ENOUGH DISK ")) << screen;
  EXPECT_TRUE(Shows(second, " SPACE) ")) << "broken between words\n" << screen;
  EXPECT_EQ(Width(reconfigure_test::Row(screen, 22)), Width(reconfigure_test::Row(screen, 25))) << screen;
  EXPECT_GE(Width(reconfigure_test::Row(screen, 22)), Width(first)) << "the frame spans the longest line";
  EXPECT_EQ(GroupBytes(session.dir, kCustomerGroup), customers);
}

// An invoice save that failed after it wrote invoice record 2 (the read/write error screen marks
// it so): its journal, and the record as the save wrote it, which the next start must undo.
void FailedSave(BackupSession& session) {
  std::string record = session.dir.Read("INVOICE.REC").substr(804, 804);
  record[200] = static_cast<char>(record[200] ^ 0x5A);
  std::vector<uint8_t> after(record.begin(), record.end());
  store::SaveJournal journal;
  journal.state = store::kSaveFailed;
  ASSERT_EQ(store::CaptureRecordChange(store::kInvoiceFile, 2, after, journal.invoice), 0);
  std::vector<uint8_t> entry = store::EncodeSaveJournal(journal);
  session.dir.Write(store::kSaveJournalFile, std::string(entry.begin(), entry.end()));
  std::string bytes = session.dir.Read("INVOICE.REC");
  bytes.replace(804, 804, record);
  session.dir.Write("INVOICE.REC", bytes);
}

TEST(BackupFaults, AFailedSaveIsUndoneBeforeAnyCopyAndNoJournalIsLeft) {
  struct Case {
    const char* keys;
    bool invoicesKept;  // the invoice file is the one from before the save
  };
  const Case kCases[] = {
      {"12{Enter}BYYx", true},      // the copies on A: are of whole files
      {"12{Enter}AYx", false},      // replaced by the .BAK copy
      {"13{Enter}CIYx", false},     // emptied
      {"13{Enter}CCYx", true},      // the customers emptied, the save undone
  };
  for (const Case& c : kCases) {
    BackupSession session;
    PrepareFiles(session);
    const std::string invoices = session.dir.Read("INVOICE.REC");
    FailedSave(session);
    session.dir.Write("INVNAME.JNL", "left by an insert that was cut short");
    session.Run(c.keys);
    EXPECT_FALSE(session.dir.Exists(store::kSaveJournalFile)) << c.keys;
    EXPECT_EQ(LeftBeside(session.dir.path()), std::vector<std::string>{}) << c.keys;
    if (c.invoicesKept) {
      EXPECT_EQ(session.dir.Read("INVOICE.REC"), invoices) << c.keys;
    }
    EXPECT_EQ(session.Problems(), std::vector<std::string>{}) << c.keys;
    if (std::string(c.keys).starts_with("12{Enter}B")) {
      EXPECT_EQ(session.ReadA("INVOICE.REC"), invoices) << c.keys;
    }
  }
}

}  // namespace
