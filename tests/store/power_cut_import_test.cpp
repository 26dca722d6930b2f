// kvdata import and kvdata demo with the power cut before each of their recorded calls in turn
// (every one, in both ways a disk may lose what was not flushed): once the next program has settled
// the directory, the seven data files are either all as they were or all as the whole import or
// demo leaves them, never a mix, nothing is left beside them, and a run that said it was done
// left the new files for good (the power cut just after it takes nothing back).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "store/csv/csv.h"
#include "store/csv/record_csv.h"
#include "store/directory/data_import.h"
#include "store/directory/data_setup.h"
#include "store/directory/demo_data.h"
#include "store/directory/leftovers.h"
#include "store/directory/reindex.h"
#include "store/directory/settle_directory.h"
#include "tests/store/record_fixture.h"
#include "tests/support/power_cut_platform.h"
#include "tests/support/temp_dir.h"

namespace {

using store_testing::Customer;
using store_testing::Invoice;
using testing_support::CutMode;
using testing_support::PowerCutPlatform;
using testing_support::TempDir;

const char* const kDataFiles[] = {"CUSTOMER.REC", "INVOICE.REC", "CUSTNAME.NDX", "CUSTNUMB.NDX",
                                  "INVNAME.NDX",  "INVNUMB.NDX", "ACCREC.NDX"};
using Files = std::map<std::string, std::string>;

platform::TestOptions Options(const TempDir& dir) {
  platform::TestOptions options;
  options.directory = dir.path();
  return options;
}

Files DataFiles(const TempDir& dir) {
  Files files;
  for (const char* name : kDataFiles) files[name] = dir.Exists(name) ? dir.Read(name) : "(none)";
  return files;
}

// One of the operations cut short: the files it starts from, and the operation itself; true when it
// said it was done.
struct Operation {
  std::function<void(const TempDir&)> prepare;
  std::function<bool()> run;
};

Operation Import() {
  auto csv = [](const std::vector<std::string>& columns, const std::vector<std::vector<std::string>>& rows) {
    std::string text = store::CsvLine(columns);
    for (const auto& row : rows) text += store::CsvLine(row);
    return text;
  };
  std::vector<std::vector<std::string>> customers, invoices;
  for (int i = 0; i < 30; ++i) customers.push_back(store::CustomerCsvFields(Customer(100 + i, "Baker", "Ann")));
  for (int i = 0; i < 200; ++i) {
    invoices.push_back(store::InvoiceCsvFields(Invoice(5000 + i, 100 + i % 30, "BAKER, ANN", 19960401 + i % 28,
                                                       i % 3 == 0 ? store::kNoDate : 19960430)));
  }
  store::ImportFile customerFile = store::ImportText("c.csv", csv(store::CustomerCsvColumns(), customers));
  store::ImportFile invoiceFile = store::ImportText("i.csv", csv(store::InvoiceCsvColumns(), invoices));
  return {[](const TempDir& dir) {
            store_testing::WriteCustomers(dir, {Customer(27, "Smith", "John"), Customer(5, "Adams")});
            store_testing::WriteInvoices(dir, {Invoice(1001, 27, "SMITH, JOHN", 19960301),
                                               Invoice(1002, 5, "ADAMS", 19960302, 19960310)});
            ASSERT_TRUE(store::RebuildIndexFiles().done);
          },
          [customerFile, invoiceFile] {
            store::ImportResult result = store::ImportRecords(customerFile, invoiceFile);
            return result.done;
          }};
}

Operation Demo() {
  return {[](const TempDir&) {
            ASSERT_TRUE(store::CreateMissingRecordFiles().done);
            ASSERT_TRUE(store::BuildMissingIndexFiles().done);
          },
          [] {
            store::DemoOptions options;
            options.customers = 12;
            options.invoices = 150;
            options.today = 20261231;
            store::DemoSummary summary;
            return store::WriteDemoRecords(options, summary).empty();
          }};
}

// Which data files are as before, which as after, which neither: "" when all are as one of them.
std::string Mix(const Files& now, const Files& before, const Files& after) {
  std::string old, fresh, neither;
  for (const auto& [name, bytes] : now) {
    std::string& list = bytes == before.at(name) ? old : bytes == after.at(name) ? fresh : neither;
    list += " " + name;
  }
  if (neither.empty() && (old.empty() || fresh.empty())) return "";
  return "as before:" + old + "; as after:" + fresh + "; neither:" + neither;
}

// A directory prepared for the operation: its data files.
Files Prepare(const TempDir& dir, const Operation& operation) {
  platform::TestPlatform host(Options(dir));
  platform::ProgramScope scope(host);
  operation.prepare(dir);
  return DataFiles(dir);
}

// The next program's start: the directory settled, then its data files.
Files Settle(const TempDir& dir) {
  platform::TestPlatform host(Options(dir));
  platform::ProgramScope scope(host);
  store::SettleResult settled = store::SettleDataDirectory();
  EXPECT_EQ(settled.leftovers.failure, "");
  EXPECT_TRUE(store::ListLeftovers().empty());
  return DataFiles(dir);
}

// The operation on the power-cut disk, cut before call cutAt (0: no cut, then the cut just after
// it); the calls it made.
int RunCut(const TempDir& dir, const Operation& operation, int cutAt, CutMode mode, bool& done) {
  PowerCutPlatform disk(Options(dir));
  disk.cutAt = cutAt;
  disk.mode = mode;
  disk.seed = static_cast<uint32_t>(cutAt) + 1;
  {
    platform::ProgramScope scope(disk);
    done = operation.run();
  }
  disk.PowerOn();
  return disk.calls;
}

void CutEverywhere(const char* what, const Operation& operation) {
  Files before, after;
  int calls = 0;
  {
    TempDir dir;
    before = Prepare(dir, operation);
    bool done = false;
    calls = RunCut(dir, operation, 0, CutMode::kUnflushedLost, done);
    ASSERT_TRUE(done) << what;
    after = Settle(dir);
    ASSERT_NE(Mix(after, before, before), "") << what << ": a run that said it was done left nothing new";
  }
  ASSERT_GT(calls, 0);
  for (CutMode mode : {CutMode::kUnflushedLost, CutMode::kTornSectors}) {
    for (int cutAt = 1; cutAt <= calls; ++cutAt) {
      SCOPED_TRACE(std::string(what) + (mode == CutMode::kTornSectors ? ", torn sectors" : "") + ", cut before call " +
                   std::to_string(cutAt) + " of " + std::to_string(calls));
      TempDir dir;
      Prepare(dir, operation);
      bool done = false;
      RunCut(dir, operation, cutAt, mode, done);
      Files now = Settle(dir);
      EXPECT_EQ(Mix(now, before, after), "");
      if (::testing::Test::HasFailure()) return;
    }
  }
  std::printf("%s: cut before each of its %d calls, both ways\n", what, calls);
}

TEST(PowerCut, AnImportLeavesTheOldDataOrTheNewWhole) { CutEverywhere("import", Import()); }

TEST(PowerCut, TheDemoLeavesTheEmptyFilesOrTheDemoWhole) { CutEverywhere("demo", Demo()); }

}  // namespace
