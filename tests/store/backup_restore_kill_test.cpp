// The restore of both backup copies (choice 3 of the read/write error screens) in a real process
// killed at random moments: once the next program has settled the directory, the record files are
// both the old ones or both the backups, never one of each, and nothing of the restore is left.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/batch_platform.h"
#include "store/directory/backup_restore.h"
#include "store/directory/settle_directory.h"
#include "tests/support/kill_loop.h"
#include "tests/support/temp_dir.h"

namespace {

// Large enough that each copy takes many writes and a kill can fall between them.
const std::string kOldCustomers(700000, 'c');
const std::string kOldInvoices(900000, 'i');
const std::string kCustomerBackup(800000, 'C');
const std::string kInvoiceBackup(600000, 'I');

TEST(ConvertBackupsKill, AKilledRestoreLeavesTheOldPairOrTheBackups) {
  int kills = 0, restored = 0;
  for (int run = 0; run < 60; ++run) {
    testing_support::TempDir dir;
    dir.Write("CUSTOMER.REC", kOldCustomers);
    dir.Write("INVOICE.REC", kOldInvoices);
    dir.Write("CUSTOMER.BAK", kCustomerBackup);
    dir.Write("INVOICE.BAK", kInvoiceBackup);
    {
      testing_support::KilledChild child([&](int) {
        platform::BatchPlatform batch(dir.path());
        platform::ProgramScope scope(batch);
        store::RestoreBackupCopies();
      });
      ASSERT_TRUE(child.Started());
      const int status = child.KillAfter(std::chrono::microseconds(200 + std::rand() % 15000));
      kills += WIFSIGNALED(status);
    }
    platform::BatchPlatform batch(dir.path());
    platform::ProgramScope scope(batch);
    const store::SettleResult settled = store::SettleDataDirectory();
    ASSERT_TRUE(settled.leftovers.failure.empty()) << settled.leftovers.failure;
    const std::string customers = dir.Read("CUSTOMER.REC");
    const std::string invoices = dir.Read("INVOICE.REC");
    const bool old = customers == kOldCustomers && invoices == kOldInvoices;
    const bool backups = customers == kCustomerBackup && invoices == kInvoiceBackup;
    ASSERT_TRUE(old || backups) << "run " << run << ": one record file restored without the other";
    restored += backups;
    for (const char* name : {"CUSTOMER.NEW", "INVOICE.NEW", "NEWFILES.LST"}) {
      EXPECT_FALSE(dir.Exists(name)) << "run " << run << ": " << name << " left";
    }
  }
  EXPECT_GT(kills, 10) << "too few restores were cut short to show anything";
  EXPECT_GT(restored, 0);
}

}  // namespace
