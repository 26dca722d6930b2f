// Selection 13, the erase: its two confirmations, and the record file it empties, which is left
// holding only its header record, with the indexes of a new data directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "store/directory/data_setup.h"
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

// The record files and indexes of a new data directory, as kvdata init makes them.
struct NewDirectory {
  std::string customers, invoices;
};
// Runs the store's own creation functions in a separate temporary directory, so the expected bytes
// come from the program and not from constants kept here. The scope has to be open before the
// store calls. The result holds the bytes themselves, so it does not depend on the directory after
// the return.
NewDirectory NewDirectoryFiles() {
  testing_support::TempDir dir;
  platform::TestOptions options;
  options.directory = dir.path();
  platform::TestPlatform host(options);
  platform::ProgramScope scope(host);
  store::CreateMissingRecordFiles();
  store::BuildMissingIndexFiles();
  return {GroupBytes(dir, kCustomerGroup), GroupBytes(dir, kInvoiceGroup)};
}

TEST(EraseDataFiles, TheInvoiceFileIsLeftWithItsHeaderRecordAndNewIndexes) {
  BackupSession session;
  session.WriteDataFiles(1);
  // Taken before the run, because the erase works in place in this directory and the customer
  // group must compare equal afterwards.
  const std::string customers = GroupBytes(session.dir, kCustomerGroup);
  session.Run("13{Enter}CIY{Snap}x");
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(Row(session.host.snapshots[0], 20), " INVOICE.REC HAS BEEN DELETED ")) << session.host.snapshots[0];
  // The size of the file with nothing but its header record; a data record left behind would make
  // it larger.
  EXPECT_EQ(session.dir.Read("INVOICE.REC").size(), 804u);
  EXPECT_EQ(GroupBytes(session.dir, kInvoiceGroup), NewDirectoryFiles().invoices);
  EXPECT_EQ(GroupBytes(session.dir, kCustomerGroup), customers) << "the customer files are not touched";
  EXPECT_EQ(session.Problems(), std::vector<std::string>{});
  EXPECT_EQ(FileNames(session.dir.path()).size(), 7u) << "nothing is left beside the data files";
}

TEST(EraseDataFiles, TheConfirmationsKeys) {
  struct Case {
    const char* keys;       // after the selection
    const char* erased;     // the file emptied, or "" for none
    const char* row20;      // what row 20 shows at the end ("" = the main menu is back)
    // The program started at the end, or "" when the reconfigure program is still running at the
    // snapshot.
    const char* started;
  };
  const Case kCases[] = {
      {"CIY", "INVOICE.REC", " INVOICE.REC HAS BEEN DELETED ", ""},
      {"CCY", "CUSTOMER.REC", " CUSTOMER.REC HAS BEEN DELETED ", ""},
      {"{Esc}IY", "INVOICE.REC", " INVOICE.REC HAS BEEN DELETED ", ""},  // only Q stops the warning
      {"Q", "", "", ""},
      {"CQ", "", "", ""},
      {"CIN", "", "", ""},
      {"CI{Esc}", "", "", ""},
      {"CI{F1}", "", "", ""},
      {"CI{Up}", "", "", ""},
      {"CI{F10}", "", "", "KV.EXE"},
      {"C{Esc}Y", "", " NO SUCH FILE -  ", ""},
      {"C{F1}Y", "", " NO SUCH FILE -  ", ""},
  };
  // Each case gets its own session and data files, since an erase in one case would spoil the
  // comparison in the next.
  for (const Case& c : kCases) {
    BackupSession session;
    session.WriteDataFiles(1);
    const std::string customers = GroupBytes(session.dir, kCustomerGroup);
    const std::string invoices = GroupBytes(session.dir, kInvoiceGroup);
    session.Run(std::string("13{Enter}") + c.keys + "{Snap}");
    EXPECT_EQ(session.host.startedProgram, c.started) << c.keys;
    // Both sides are booleans, so this checks change and absence of change at once. For CCY the
    // customer group must differ and the invoice group must not; for CQ neither may differ.
    EXPECT_EQ(GroupBytes(session.dir, kCustomerGroup) != customers, std::string(c.erased) == "CUSTOMER.REC") << c.keys;
    EXPECT_EQ(GroupBytes(session.dir, kInvoiceGroup) != invoices, std::string(c.erased) == "INVOICE.REC") << c.keys;
    // F10 ends the program before {Snap} is reached, so that case has no screen to check.
    if (*c.started != '\0') continue;
    ASSERT_EQ(session.host.snapshots.size(), 1u) << c.keys;
    const std::string& screen = session.host.snapshots[0];
    if (*c.row20 == '\0') {
      EXPECT_TRUE(Shows(screen, "Enter The 'NUMBER' Of Your Selection:")) << c.keys << "\n" << screen;
    } else {
      EXPECT_TRUE(Shows(Row(screen, 20), c.row20)) << c.keys << "\n" << screen;
    }
  }
}

TEST(EraseDataFiles, AFileThatIsNotThereIsNotMade) {
  BackupSession session;
  session.WriteDataFiles(1);
  std::filesystem::remove(session.dir.File("INVOICE.REC"));
  // Read after the record file is removed, so the last comparison asks only whether the refused
  // erase changed what was left of the group.
  const std::string indexes = GroupBytes(session.dir, kInvoiceGroup);
  session.Run("13{Enter}CIY{Snap}");
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(Row(session.host.snapshots[0], 20), " NO SUCH FILE - INVOICE.REC ")) << session.host.snapshots[0];
  EXPECT_FALSE(session.dir.Exists("INVOICE.REC"));
  EXPECT_EQ(GroupBytes(session.dir, kInvoiceGroup), indexes);
}

}  // namespace
