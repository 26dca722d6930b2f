// The main program's start makes the data files ready: record files with their header records
// where there are none, and all five indexes again when one is missing (as the read/write error
// screen leaves them).
#include <gtest/gtest.h>

#include "store/index/index_check.h"
#include "tests/store/record_fixture.h"
#include "tests/support/session.h"
#include "invoicing/kv_main.h"

namespace {

size_t Keys(const char* name, int keyLength) {
  store::IndexCheckResult check = store::CheckIndexFile(name, keyLength, 20, 6);
  EXPECT_TRUE(check.problems.empty()) << name;
  return check.entries.size();
}

TEST(KvDataDuties, MissingIndexesAreBuiltAgainBeforeTheMenu) {
  testing_support::Session session;
  store_testing::WriteCustomers(session.dir, {store_testing::Customer(27, "Smith")});
  store_testing::WriteInvoices(session.dir, {store_testing::Invoice(1001, 27, "SMITH", 19960301)});
  std::string customers = session.dir.Read("CUSTOMER.REC");
  session.host.Type("{Snap}");
  session.Run(invoicing::KvMain);
  EXPECT_EQ(session.dir.Read("CUSTOMER.REC"), customers);
  EXPECT_EQ(Keys("CUSTNAME.NDX", 34), 2u);
  EXPECT_EQ(Keys("CUSTNUMB.NDX", 4), 2u);
  EXPECT_EQ(Keys("INVNAME.NDX", 34), 2u);
  EXPECT_EQ(Keys("INVNUMB.NDX", 4), 2u);
  EXPECT_EQ(Keys("ACCREC.NDX", 34), 2u);
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_NE(session.host.snapshots[0].find("M A I N   M E N U"), std::string::npos);
}

TEST(KvDataDuties, AnEmptyDirectoryGetsItsRecordFiles) {
  testing_support::Session session;
  session.Run(invoicing::KvMain);
  EXPECT_EQ(session.dir.Read("CUSTOMER.REC"), store_testing::Bytes(store::HeaderCustomerRecord()));
  EXPECT_EQ(session.dir.Read("INVOICE.REC"), store_testing::Bytes(store::HeaderInvoiceRecord()));
  EXPECT_EQ(Keys("INVNAME.NDX", 34), 1u);
}

}  // namespace
