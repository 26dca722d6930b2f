// The check of a data directory compares each index, walked in key order, with the keys the
// records give, sorted: the lines it gives where they differ, also for keys that the walk meets out
// of order in a damaged tree, and that it changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "store/directory/data_check.h"
#include "store/directory/reindex.h"
#include "store/index/btree_index.h"
#include "store/records/record_keys.h"
#include "tests/store/failing_disk.h"
#include "tests/store/index_fixture.h"
#include "tests/store/record_fixture.h"
#include "tests/support/session.h"

namespace {

using store_testing::Customer;
using store_testing::Invoice;

// Customers 27, 28 (Smith, Jones) and invoices 1001 to 1003 of customer 27, all unpaid.
template <class Session>
void WriteSmallDirectory(Session& session) {
  store_testing::WriteCustomers(session.dir, {Customer(27, "Smith", "John"), Customer(28, "Jones")});
  store_testing::WriteInvoices(session.dir, {Invoice(1001, 27, "SMITH, JOHN", 19960301),
                                             Invoice(1002, 27, "SMITH, JOHN", 19960302),
                                             Invoice(1003, 27, "SMITH, JOHN", 19960303)});
  ASSERT_TRUE(store::RebuildIndexFiles().done);
}

std::map<std::string, std::string> Files(const testing_support::Session& session) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(session.dir.path())) {
    files[entry.path().filename().string()] = session.dir.Read(entry.path().filename().string());
  }
  return files;
}

// Invoice 1001's number key taken over by record 3: the check reads records 2 and 3 again to say so.
void TakeOverANumberKey() {
  store::IndexFile index;
  int32_t record = 0;
  ASSERT_EQ(store::IndexOpen(index, "INVNUMB.NDX", 4, 20, 6), 0);
  ASSERT_EQ(store::IndexDelete(index, store::NumberKeyOf(1001), record), 0);
  ASSERT_EQ(store::IndexInsert(index, store::NumberKeyOf(1001), 3), 0);
  ASSERT_EQ(store::IndexClose(index), 0);
}

TEST(DataCheck, KeysOfOtherRecordsAndSecondKeysAreNamed) {
  testing_support::Session session;
  WriteSmallDirectory(session);
  ASSERT_NO_FATAL_FAILURE(TakeOverANumberKey());
  {
    // A second name key for Jones.
    store::IndexFile index;
    ASSERT_EQ(store::IndexOpen(index, "CUSTNAME.NDX", 34, 20, 6), 0);
    ASSERT_EQ(store::IndexInsert(index, store_testing::Padded("JONES, AGAIN"), 3), 0);
    ASSERT_EQ(store::IndexClose(index), 0);
  }
  std::map<std::string, std::string> before = Files(session);
  store::DataCheckResult check = store::CheckDataFiles();
  EXPECT_EQ(check.problems, (std::vector<std::string>{
                                "INVNUMB.NDX: the key <E9><03><00><00> points to record 3 instead of record 2 "
                                "(invoice 1001)",
                                "INVNUMB.NDX: record 2 (invoice 1001) has no key <E9><03><00><00>",
                            }));
  EXPECT_EQ(check.notes, std::vector<std::string>{"CUSTNAME.NDX: record 3 (customer 28) has 2 keys"});
  EXPECT_EQ(Files(session), before) << "the check changes nothing";
}

// Records that share a number: each later one is named with the first of its number, in the order
// of the later records.
TEST(DataCheck, RecordsThatShareANumberAreNamed) {
  testing_support::Session session;
  store_testing::WriteCustomers(session.dir, {Customer(28, "Smith", "John"), Customer(27, "Jones"), Customer(28, "Brown")});
  store_testing::WriteInvoices(session.dir, {Invoice(1009, 27, "JONES", 19960301), Invoice(1001, 28, "SMITH, JOHN", 19960302),
                                             Invoice(1009, 27, "JONES", 19960303), Invoice(1001, 28, "SMITH, JOHN", 19960304),
                                             Invoice(1009, 27, "JONES", 19960305)});
  store::RebuildIndexFiles();
  std::vector<std::string> same;
  for (const std::string& line : store::CheckDataFiles().problems) {
    if (line.find(" have the same ") != std::string::npos) same.push_back(line);
  }
  EXPECT_EQ(same, (std::vector<std::string>{
                      "CUSTOMER.REC: records 2 and 4 have the same customer number 28",
                      "INVOICE.REC: records 2 and 4 have the same invoice number 1009",
                      "INVOICE.REC: records 3 and 5 have the same invoice number 1001",
                      "INVOICE.REC: records 2 and 6 have the same invoice number 1009",
                  }));
}

// Two keys of a leaf exchanged: the walk meets the second out of order. Each still leads to its
// own record, so the broken order is the only problem.
TEST(DataCheck, AKeyOutOfOrderIsStillComparedWithItsRecord) {
  testing_support::Session session;
  WriteSmallDirectory(session);
  std::string bytes = session.dir.Read("INVNUMB.NDX");
  const size_t entry = 12, first = 16 + 10;
  std::string a = bytes.substr(first, entry), b = bytes.substr(first + entry, entry);
  bytes.replace(first, entry, b);
  bytes.replace(first + entry, entry, a);
  session.dir.Write("INVNUMB.NDX", bytes);
  store::DataCheckResult check = store::CheckDataFiles();
  ASSERT_EQ(check.problems.size(), 1u) << check.problems.back();
  EXPECT_NE(check.problems[0].find("INVNUMB.NDX: node 16: key "), std::string::npos) << check.problems[0];
  EXPECT_NE(check.problems[0].find(" is out of order"), std::string::npos) << check.problems[0];
  EXPECT_TRUE(check.notes.empty());
}

// Each read (and each close) of the check failing in turn: whatever it could not read it says so,
// and every other line is one the check gives with nothing failing. A record it cannot read again
// is never judged as the blank record in its place.
TEST(DataCheck, AReadThatFailsIsSaidSoAndNothingIsJudgedFromIt) {
  std::vector<std::string> clean;
  {
    testing_support::Session session;
    WriteSmallDirectory(session);
    TakeOverANumberKey();
    clean = store::CheckDataFiles().problems;
    ASSERT_EQ(clean.size(), 2u);
  }
  using testing_support::FailingCall;
  using testing_support::FailingWritePlatform;
  bool readAgainFailed = false;
  for (FailingCall FailingWritePlatform::*call : {&FailingWritePlatform::reads, &FailingWritePlatform::closes})
  for (int fail = 1;; ++fail) {
    store_testing::FailingSession session;
    WriteSmallDirectory(session);
    TakeOverANumberKey();
    session.host.*call = {.failAt = fail, .error = platform::kDriveNotReady};
    store::DataCheckResult check = store::CheckDataFiles();
    if ((session.host.*call).calls < fail) break;  // every call was made and none failed
    bool saysSo = false;
    for (const std::string& line : check.problems) {
      const bool unread = line.find("cannot be read") != std::string::npos;
      saysSo = saysSo || unread;
      readAgainFailed = readAgainFailed || line.find("cannot be read again") != std::string::npos;
      EXPECT_TRUE(unread || std::find(clean.begin(), clean.end(), line) != clean.end())
          << "read " << fail << ": " << line;
    }
    EXPECT_TRUE(saysSo || check.problems == clean) << "read " << fail;
  }
  EXPECT_TRUE(readAgainFailed) << "no read of a record read again was failed";
}

}  // namespace
