// The demo records and their indexes written on a disk that fails: whatever write fails, the data
// files stay as they were and nothing is left behind; written whole, all seven are there and sound.
// The indexes are byte for byte those a rebuild makes from the record files, and the same options
// give the same files every time.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/test_platform.h"
#include "store/directory/data_check.h"
#include "store/directory/demo_data.h"
#include "store/directory/reindex.h"
#include "tests/store/record_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// A disk on which the Nth write and every write after it fail (the disk is full).
class FillingDisk : public platform::TestPlatform {
 public:
  FillingDisk(platform::TestOptions options, int failFrom) : TestPlatform(std::move(options)), failFrom_(failFrom) {}
  int writes = 0;
  int FileWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done) override {
    if (++writes < failFrom_) return TestPlatform::FileWrite(handle, buffer, done);
    done = 0;
    return platform::kOk;  // nothing written: a short write
  }

 private:
  int failFrom_;
};

struct DemoRun {
  std::string failure;
  int writes = 0;
};

DemoRun WriteDemo(const testing_support::TempDir& dir, int failFrom) {
  platform::TestOptions options;
  options.directory = dir.path();
  FillingDisk disk(options, failFrom);
  platform::ProgramScope scope(disk);
  store::DemoOptions demo;
  demo.customers = 300;  // more than one block of records
  demo.invoices = 600;
  demo.today = 20261231;
  store::DemoSummary summary;
  DemoRun run;
  run.failure = store::WriteDemoRecords(demo, summary);
  run.writes = disk.writes;
  return run;
}

TEST(DemoData, AFailedWriteLeavesTheRecordFilesAsTheyWere) {
  int writes = 0;
  {
    testing_support::TempDir dir;
    DemoRun whole = WriteDemo(dir, INT32_MAX);
    ASSERT_EQ(whole.failure, "");
    writes = whole.writes;
    ASSERT_GT(writes, 4);
    platform::TestOptions options;
    options.directory = dir.path();
    platform::TestPlatform host(options);
    platform::ProgramScope scope(host);
    store::DataCheckResult check = store::CheckDataFiles();
    EXPECT_TRUE(check.problems.empty()) << check.problems.front();
  }
  for (int n = 1; n <= writes; ++n) {
    testing_support::TempDir dir;
    store_testing::WriteCustomers(dir, {});
    store_testing::WriteInvoices(dir, {});
    dir.Write("INVNAME.NDX", "old index");
    std::string customers = dir.Read("CUSTOMER.REC"), invoices = dir.Read("INVOICE.REC");
    DemoRun run = WriteDemo(dir, n);
    EXPECT_NE(run.failure, "") << "write " << n;
    EXPECT_EQ(dir.Read("CUSTOMER.REC"), customers) << "write " << n;
    EXPECT_EQ(dir.Read("INVOICE.REC"), invoices) << "write " << n;
    EXPECT_EQ(dir.Read("INVNAME.NDX"), "old index") << "write " << n;
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      ++files;
      (void)entry;
    }
    EXPECT_EQ(files, 3u) << "write " << n << ": a temporary file is left";
  }
}

const char* const kDataFiles[] = {"CUSTOMER.REC", "INVOICE.REC", "CUSTNAME.NDX", "CUSTNUMB.NDX",
                                  "INVNAME.NDX",  "INVNUMB.NDX", "ACCREC.NDX"};

// A demo large enough for customers whose invoices' keys begin one another's (numbers 101 and
// 1010 with the same name), several blocks of records, and erased records whose number keys meet
// the live invoices' numbers.
std::string WriteLargerDemo(const testing_support::TempDir& dir) {
  platform::TestOptions options;
  options.directory = dir.path();
  platform::TestPlatform host(options);
  platform::ProgramScope scope(host);
  store::DemoOptions demo;
  demo.customers = 1500;
  demo.invoices = 14000;
  demo.today = 20260615;
  store::DemoSummary summary;
  return store::WriteDemoRecords(demo, summary);
}

TEST(DemoData, TheIndexesAreThoseARebuildMakesFromTheRecords) {
  testing_support::TempDir dir;
  ASSERT_EQ(WriteLargerDemo(dir), "");
  std::vector<std::string> made;
  for (const char* index : kDataFiles) made.push_back(dir.Read(index));
  platform::TestOptions options;
  options.directory = dir.path();
  platform::TestPlatform host(options);
  platform::ProgramScope scope(host);
  store::RebuildResult rebuilt = store::RebuildIndexFiles();
  ASSERT_TRUE(rebuilt.done) << rebuilt.failure;
  EXPECT_TRUE(rebuilt.notes.empty()) << rebuilt.notes.front();
  for (size_t i = 2; i < std::size(kDataFiles); ++i) {
    EXPECT_TRUE(dir.Read(kDataFiles[i]) == made[i]) << kDataFiles[i] << " differs from the rebuild's";
  }
}

TEST(DemoData, TheSameOptionsGiveTheSameFiles) {
  testing_support::TempDir first, second;
  ASSERT_EQ(WriteLargerDemo(first), "");
  ASSERT_EQ(WriteLargerDemo(second), "");
  for (const char* file : kDataFiles) {
    EXPECT_FALSE(first.Read(file).empty()) << file;
    EXPECT_TRUE(first.Read(file) == second.Read(file)) << file << " differs";
  }
}

}  // namespace
