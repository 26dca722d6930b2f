// Rebuilding the five index files from the record files, and setting up a data directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "store/directory/data_check.h"
#include "store/directory/data_setup.h"
#include "store/index/index_check.h"
#include "store/records/record_files.h"
#include "store/directory/reindex.h"
#include "tests/store/failing_disk.h"
#include "tests/store/index_fixture.h"
#include "tests/store/record_fixture.h"

namespace {

using store_testing::Customer;
using store_testing::ErasedInvoice;
using store_testing::Invoice;
using store_testing::Le32;

// key -> record of an index file, checked for damage on the way.
std::map<std::string, int32_t> Entries(const char* name, int keyLength) {
  // The key length has to be the one the index was built with: 4 for the number indexes, 34 for
  // the name indexes and ACCREC.NDX. The expectations do not stop the function, so a damaged file
  // is reported and the entries found are still returned.
  store::IndexCheckResult check = store::CheckIndexFile(name, keyLength, 20, 6);
  EXPECT_TRUE(check.readable) << name;
  EXPECT_TRUE(check.problems.empty()) << name << ": " << (check.problems.empty() ? "" : check.problems[0]);
  std::map<std::string, int32_t> entries;
  // The map sorts by key, so comparing two results does not depend on the order in which the check
  // lists its entries.
  for (const store::IndexEntry& e : check.entries) entries[e.key] = e.record;
  return entries;
}

// Record 1 of each file is the header, so the first record passed to the writing helpers is record
// 2. An erased customer gets no key at all, while an erased invoice still gets one in INVNAME.NDX.
TEST(Reindex, EveryRecordGetsItsKeys) {
  testing_support::Session session;
  store::CustomerRecord erasedCustomer = Customer(3, "ERASED|RECORD");
  store_testing::WriteCustomers(session.dir, {Customer(27, "Smith", "John"), erasedCustomer, Customer(5, "Adams")});
  store::InvoiceRecord unpaid = Invoice(1001, 27, "SMITH, JOHN", 19960301);
  store::InvoiceRecord paid = Invoice(1002, 5, "ADAMS", 19960302, 19960310);
  // Record 4 is erased; invoice 4 (record 5) has the number that is its number key.
  store::InvoiceRecord four = Invoice(4, 5, "ADAMS", 19960303, 19960311);
  // These become records 2 to 5. The erased invoice lands on record 4, the same number that the
  // live invoice in record 5 carries.
  store_testing::WriteInvoices(session.dir, {unpaid, paid, ErasedInvoice(), four});

  store::RebuildResult result = store::RebuildIndexFiles();
  ASSERT_TRUE(result.done) << result.failure;
  EXPECT_TRUE(result.notes.empty());

  auto header = store::HeaderCustomerRecord();
  // The expected keys are made without the first name, which is not part of a customer's name key.
  // Record 3 is absent because it is erased.
  EXPECT_EQ(Entries("CUSTNAME.NDX", 34),
            (std::map<std::string, int32_t>{{store::CustomerNameKey(header), 1},
                                            {store::CustomerNameKey(Customer(27, "Smith")), 2},
                                            {store::CustomerNameKey(Customer(5, "Adams")), 4}}));
  EXPECT_EQ(Entries("CUSTNUMB.NDX", 4), (std::map<std::string, int32_t>{{Le32(0), 1}, {Le32(27), 2}, {Le32(5), 4}}));
  auto headerInvoice = store::HeaderInvoiceRecord();
  // The erased invoice's key holds its record number, 4, so several erased records do not collide
  // here.
  EXPECT_EQ(Entries("INVNAME.NDX", 34), (std::map<std::string, int32_t>{{store::InvoiceNameKey(headerInvoice, 1), 1},
                                                                       {store::InvoiceNameKey(unpaid, 2), 2},
                                                                       {store::InvoiceNameKey(paid, 3), 3},
                                                                       {store::ErasedInvoiceNameKey(4), 4},
                                                                       {store::InvoiceNameKey(four, 5), 5}}));
  // The live invoice numbered 4 keeps its number key; the erased record 4 has none.
  EXPECT_EQ(Entries("INVNUMB.NDX", 4),
            (std::map<std::string, int32_t>{{Le32(0), 1}, {Le32(1001), 2}, {Le32(1002), 3}, {Le32(4), 5}}));
  // ACCREC.NDX uses the same keys as INVNAME.NDX but leaves out the two paid invoices and the
  // erased one.
  EXPECT_EQ(Entries("ACCREC.NDX", 34), (std::map<std::string, int32_t>{{store::InvoiceNameKey(headerInvoice, 1), 1},
                                                                      {store::InvoiceNameKey(unpaid, 2), 2}}));
  // The check agrees: the erased record whose number key a live invoice holds is no problem.
  store::DataCheckResult check = store::CheckDataFiles();
  // The message is evaluated only when the expectation fails, and then the list has a first
  // element.
  EXPECT_TRUE(check.problems.empty()) << check.problems.front();
}

// A repeated number does not stop the rebuild. The key stays with the earlier record, and one note
// names both. The name index gives no note, since SMITH and JONES make different keys from the
// same number 27.
TEST(Reindex, DuplicateNumbersAreNoted) {
  testing_support::Session session;
  store_testing::WriteCustomers(session.dir, {Customer(27, "Smith"), Customer(27, "Jones")});
  store_testing::WriteInvoices(session.dir, {});
  store::RebuildResult result = store::RebuildIndexFiles();
  ASSERT_TRUE(result.done);
  ASSERT_EQ(result.notes.size(), 1u);
  EXPECT_EQ(result.notes[0], "CUSTNUMB.NDX: the customer number 27 of record 3 is already the key of record 2");
}

// The indexes filled from their sorted keys hold the same keys, and give the same notes in the same
// order, as those filled key by key; key by key, the files are the bytes of IndexInsert in record
// order.
TEST(Reindex, SortedAndKeyByKeyGiveTheSameIndexes) {
  testing_support::Session session;
  std::vector<store::CustomerRecord> customers;
  // The numbers repeat after 250 customers: i = 0 and i = 250 both get 1000, in records 2 and 252,
  // but with the names Name0 and Name59. That gives clashes in CUSTNUMB.NDX and none in
  // CUSTNAME.NDX. Every seventh customer is erased.
  for (int i = 0; i < 300; ++i) customers.push_back(Customer(1000 + i % 250, i % 7 == 3 ? "ERASED|RECORD" : "Name" + std::to_string(i * 37 % 101)));
  store_testing::WriteCustomers(session.dir, customers);
  std::vector<store::InvoiceRecord> invoices;
  for (int i = 0; i < 400; ++i) {
    // Erased invoices are mixed in, and number 5 is shared by many live ones, for example i = 0
    // and i = 26, so INVNUMB.NDX has clashes too. Every third live invoice has a later paid date,
    // which keeps it out of ACCREC.NDX.
    invoices.push_back(i % 9 == 4 ? ErasedInvoice() : Invoice(i % 13 == 0 ? 5 : 2000 + i, 1000 + i % 250, "NAME", 19960301 + i % 28, i % 3 == 0 ? 19960401 : 19500101));
  }
  store_testing::WriteInvoices(session.dir, invoices);
  store::BuildOptions oneByOne;
  oneByOne.method = store::BuildMethod::kOneKeyAtATime;
  store::RebuildResult keyByKey = store::RebuildIndexFiles({}, {}, oneByOne);
  ASSERT_TRUE(keyByKey.done) << keyByKey.failure;
  std::map<std::string, std::map<std::string, int32_t>> entries;
  for (const std::string& name : store::IndexFileNames()) {
    int keyLength = name.find("NUMB") != std::string::npos ? 4 : 34;
    // Kept for the comparison at the end, because the second rebuild replaces these files.
    entries[name] = Entries(name.c_str(), keyLength);
    // The same keys inserted one by one in record order give the same bytes.
    std::vector<std::pair<std::string, int32_t>> inRecordOrder;
    store::IndexCheckResult check = store::CheckIndexFile(name, keyLength, 20, 6);
    for (const store::IndexEntry& e : check.entries) inRecordOrder.emplace_back(e.key, e.record);
    // The check's entries are put back into record order, as the order of insertion shapes the
    // bytes of the file.
    std::stable_sort(inRecordOrder.begin(), inRecordOrder.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // Its entries were stored above, so this index still takes part in the comparison with the
    // sorted build.
    if (name == "INVNUMB.NDX") continue;  // its erased records' keys come last, not in record order
    store::IndexFile index;
    // The scratch index must start out absent; the removal at the end of each turn sees to that,
    // or the next index would be added to the keys of the last one.
    ASSERT_EQ(store::IndexOpen(index, "SAME.NDX", keyLength, 20, 6), 0);
    for (const auto& [key, record] : inRecordOrder) ASSERT_EQ(store::IndexInsert(index, key, record), 0);
    // Closed before the bytes are read, so that the comparison sees the finished file.
    ASSERT_EQ(store::IndexClose(index), 0);
    EXPECT_EQ(session.dir.Read("SAME.NDX"), session.dir.Read(name)) << name;
    std::remove(session.dir.File("SAME.NDX").c_str());
  }
  // Without notes in the first build, the comparison of the two lists below would prove nothing.
  ASSERT_FALSE(keyByKey.notes.empty());
  store::RebuildResult sorted = store::RebuildIndexFiles();
  ASSERT_TRUE(sorted.done) << sorted.failure;
  EXPECT_EQ(sorted.notes, keyByKey.notes);
  for (const std::string& name : store::IndexFileNames()) {
    // Only the entries are compared here, not the bytes: the two methods may arrange the same keys
    // differently.
    EXPECT_EQ(Entries(name.c_str(), name.find("NUMB") != std::string::npos ? 4 : 34), entries[name]) << name;
  }
}

TEST(Reindex, AFailedRebuildLeavesTheOldFiles) {
  testing_support::Session session;
  store_testing::WriteCustomers(session.dir, {Customer(27, "Smith")});
  session.dir.Write("CUSTNAME.NDX", "old bytes");
  // A directory under the record file's name makes reading it fail, while CUSTOMER.REC can still
  // be read.
  session.dir.Subdirectory("INVOICE.REC");  // cannot be read
  store::RebuildResult result = store::RebuildIndexFiles();
  EXPECT_FALSE(result.done);
  EXPECT_EQ(result.failure, "cannot read INVOICE.REC (error 5)");
  EXPECT_EQ(session.dir.Read("CUSTNAME.NDX"), "old bytes");
  // CUSTNUMB.NDX did not exist before, so the failed rebuild must not have made it either; the
  // other names are the new files that it has to clear away.
  for (const char* name : {"CUSTNUMB.NDX", "CUSTNAME.NEW", "CUSTNUMB.NEW", "INVNAME.NEW", "INVNUMB.NEW", "ACCREC.NEW"}) {
    EXPECT_FALSE(session.dir.Exists(name)) << name;
  }
}

// The disk fills up at each write of a rebuild in turn: the old index files stay exactly as they
// were, or (when the failure comes after the last write) every one is the new, whole file; no new
// file is left beside them.
TEST(Reindex, AFullDiskAtAnyWriteLeavesTheOldIndexesOrTheNewOnes) {
  std::map<std::string, std::string> built;
  // The loop has no upper limit of its own. Each turn starts from a fresh directory and fails one
  // write later, until a rebuild ends before its failing write is reached.
  for (int failAt = 1;; ++failAt) {
    SCOPED_TRACE("write " + std::to_string(failAt));
    store_testing::FailingSession session;
    store_testing::WriteCustomers(session.dir, {Customer(27, "Smith", "John"), Customer(5, "Adams")});
    store_testing::WriteInvoices(session.dir, {Invoice(1001, 27, "SMITH, JOHN", 19960301),
                                               Invoice(1002, 5, "ADAMS", 19960302, 19960310), ErasedInvoice()});
    std::map<std::string, std::string> old;
    for (const std::string& name : store::IndexFileNames()) {
      // Each old file holds its own text, which is no valid index, so a replaced or swapped file
      // is noticed.
      old[name] = "old " + name;
      session.dir.Write(name, old[name]);
    }
    session.dir.Write("CUSTNAME.JNL", "old journal");
    // Counted from the writes made so far, so that failAt = 1 is the first write of the rebuild
    // and not one of the preparation.
    session.host.failWrite = session.host.writes + failAt;
    store::RebuildResult result = store::RebuildIndexFiles();
    // The write counter tells whether the failure was reached, independently of what the rebuild
    // reports; the next line then holds the two against each other.
    bool failed = session.host.writes >= session.host.failWrite;
    EXPECT_EQ(result.done, !failed) << result.failure;
    for (const std::string& name : store::IndexFileNames()) {
      EXPECT_FALSE(session.dir.Exists(store::NewIndexFileName(name))) << name;
      if (failed) {
        EXPECT_EQ(session.dir.Read(name), old[name]) << name;
      } else {
        EXPECT_FALSE(Entries(name.c_str(), name.find("NUMB") != std::string::npos ? 4 : 34).empty()) << name;
      }
    }
    // An undo journal belongs to the index it was written for, so it has to stay with an old index
    // and must not outlive a replaced one.
    EXPECT_EQ(session.dir.Exists("CUSTNAME.JNL"), failed) << "the replaced index's journal goes with it";
    if (!failed) {
      EXPECT_TRUE(store::CheckDataFiles().problems.empty());
      // Reached once, in the turn where no write failed and the new set passed the data check.
      break;
    }
  }
}

TEST(DataSetup, AnEmptyDirectoryGetsHeaderRecordsAndTheirKeys) {
  testing_support::Session session;
  EXPECT_TRUE(store::DataFilesNeedPreparing());
  store::SetupResult result = store::PrepareDataFiles();
  ASSERT_TRUE(result.done) << result.failure;
  // Each new record file consists of exactly one header record.
  EXPECT_EQ(session.dir.Read("CUSTOMER.REC"), store_testing::Bytes(store::HeaderCustomerRecord()));
  EXPECT_EQ(session.dir.Read("INVOICE.REC"), store_testing::Bytes(store::HeaderInvoiceRecord()));
  // The single key is that of the header record.
  EXPECT_EQ(Entries("CUSTNUMB.NDX", 4).size(), 1u);
  EXPECT_EQ(Entries("INVNAME.NDX", 34).size(), 1u);
  EXPECT_FALSE(store::DataFilesNeedPreparing());
}

TEST(DataSetup, OnlyWhatIsMissingIsMade) {
  testing_support::Session session;
  store_testing::WriteCustomers(session.dir, {Customer(27, "Smith")});
  store_testing::WriteInvoices(session.dir, {Invoice(1001, 27, "SMITH", 19960301)});
  ASSERT_TRUE(store::RebuildIndexFiles().done);
  std::string customers = session.dir.Read("CUSTOMER.REC");
  // The bytes are kept to show later that an index already there was not rebuilt.
  std::string names = session.dir.Read("CUSTNAME.NDX");
  session.dir.Write("INVNUMB.NDX", "");  // there, though damaged: kept
  std::remove(session.dir.File("ACCREC.NDX").c_str());

  store::SetupResult made = store::BuildMissingIndexFiles();
  ASSERT_TRUE(made.done);
  // The empty INVNUMB.NDX is not in the list: being there is what counts, not being readable.
  EXPECT_EQ(made.made, std::vector<std::string>{"ACCREC.NDX"});
  EXPECT_EQ(session.dir.Read("CUSTNAME.NDX"), names);
  EXPECT_EQ(session.dir.Read("INVNUMB.NDX"), "");
  // One key for the header and one for the unpaid invoice.
  EXPECT_EQ(Entries("ACCREC.NDX", 34).size(), 2u);
  EXPECT_TRUE(store::CreateMissingRecordFiles().made.empty());
  EXPECT_EQ(session.dir.Read("CUSTOMER.REC"), customers);
}

// One index is there and four are missing. Unlike BuildMissingIndexFiles, PrepareDataFiles then
// replaces the existing one as well.
TEST(DataSetup, TheMainProgramsStartRebuildsAllFiveWhenOneIsMissing) {
  testing_support::Session session;
  store_testing::WriteCustomers(session.dir, {Customer(27, "Smith")});
  store_testing::WriteInvoices(session.dir, {Invoice(1001, 27, "SMITH", 19960301)});
  session.dir.Write("CUSTNAME.NDX", "stale");
  ASSERT_TRUE(store::DataFilesNeedPreparing());
  ASSERT_TRUE(store::PrepareDataFiles().done);
  // The stale text would fail the check inside Entries, so two entries, the header and Smith, show
  // that the file was rebuilt.
  EXPECT_EQ(Entries("CUSTNAME.NDX", 34).size(), 2u);
  EXPECT_EQ(Entries("INVNUMB.NDX", 4).size(), 2u);
}

// A record file whose close fails is not taken as made: the set-up fails and removes it.
TEST(DataSetup, ARecordFileWhoseCloseFailsIsNotLeftHalfMade) {
  store_testing::FailingSession session;
  // The first close fails although the writes before it went through.
  session.host.closes = {.failAt = 1, .error = platform::kDriveNotReady};
  store::SetupResult result = store::CreateMissingRecordFiles();
  EXPECT_FALSE(result.done);
  EXPECT_FALSE(session.dir.Exists("CUSTOMER.REC"));
  // The set-up must not leave the second record file behind either when the first one fails.
  EXPECT_FALSE(session.dir.Exists("INVOICE.REC"));
}

}  // namespace
