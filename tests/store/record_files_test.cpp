// Opening, counting, reading, writing and finding records through the program-wide store state.
#include <gtest/gtest.h>

#include "store/directory/data_setup.h"
#include "store/records/record_files.h"
#include "store/directory/reindex.h"
#include "tests/store/index_fixture.h"
#include "tests/store/record_fixture.h"

namespace {

using store_testing::Customer;
using store_testing::Invoice;

struct StoreFixture {
  StoreFixture() { store::ResetStoreState(); }
  ~StoreFixture() { store::CloseDataFiles(); }
  testing_support::Session session;
};

TEST(RecordFiles, RecordCountsRoundToTheNearestRecord) {
  struct Case {
    size_t bytes;
    int32_t count;
  };
  const Case kCases[] = {{0, 0}, {268, 1}, {268 * 5 + 100, 5}, {268 * 5 + 200, 6}, {268 * 5 + 134, 6}};
  for (const Case& c : kCases) {
    StoreFixture f;
    f.session.dir.Write("CUSTOMER.REC", std::string(c.bytes, 'x'));
    ASSERT_TRUE(store::OpenCustomerFiles());
    EXPECT_EQ(store::CustomerRecordCount(), c.count) << c.bytes;
  }
}

TEST(RecordFiles, WritingBeyondTheEndAppendsAtTheNextRecordPlace) {
  StoreFixture f;
  // Five whole records and 100 bytes of a sixth that was cut short: 5 records.
  store_testing::WriteCustomers(f.session.dir, {Customer(1, "A"), Customer(2, "B"), Customer(3, "C"), Customer(4, "D")});
  f.session.dir.Write("CUSTOMER.REC", f.session.dir.Read("CUSTOMER.REC") + std::string(100, 'z'));
  ASSERT_TRUE(store::OpenCustomerFiles());
  store::CustomerBuffer = Customer(9, "NEW");
  store::CustomerRecNo = 40;
  store::WriteCustomerRecord();
  EXPECT_EQ(store::FileStatus, 0);
  EXPECT_EQ(store::CustomerRecNo, 6);
  std::string bytes = f.session.dir.Read("CUSTOMER.REC");
  ASSERT_EQ(bytes.size(), 268u * 6);
  EXPECT_EQ(bytes.substr(268 * 5), store_testing::Bytes(Customer(9, "NEW")));
  // Read back as record 6.
  store::CustomerBuffer = store::BlankCustomerRecord();
  store::ReadCustomerRecord();
  EXPECT_EQ(store::FileStatus, 0);
  EXPECT_EQ(store::CustomerBuffer.CustNumber, 9);
}

TEST(RecordFiles, AShortReadLeavesTheRestCleared) {
  StoreFixture f;
  std::string bytes = store_testing::Bytes(store::HeaderInvoiceRecord()) +
                      store_testing::Bytes(Invoice(1001, 5, "JONES, ANN", 19960301)).substr(0, 500);
  f.session.dir.Write("INVOICE.REC", bytes);
  ASSERT_TRUE(store::OpenInvoiceFiles());
  ASSERT_EQ(store::InvoiceRecordCount(), 2);
  store::InvoiceBuffer.InvTotal = 777;
  store::InvoiceRecNo = 2;
  store::ReadInvoiceRecord();
  EXPECT_EQ(store::FileStatus, -1);
  EXPECT_EQ(store::InvoiceBuffer.InvNumber, 1001);
  EXPECT_EQ(store::InvoiceBuffer.InvTotal, 0);
  EXPECT_EQ(store::InvoiceBuffer.InvItem[9].ItemDesc, std::string(30, ' '));
}

TEST(RecordFiles, AMissingRecordFileOpensNothing) {
  StoreFixture f;
  EXPECT_FALSE(store::OpenCustomerFiles());
  EXPECT_EQ(store::FileStatus, 2);
  EXPECT_FALSE(f.session.dir.Exists("CUSTNAME.NDX"));
  EXPECT_FALSE(f.session.dir.Exists("CUSTNUMB.NDX"));
  // Nothing is read or written through the file that is not open.
  store::CustomerRecNo = 1;
  store::ReadCustomerRecord();
  EXPECT_EQ(store::FileStatus, 6);
  store::WriteCustomerRecord();
  EXPECT_EQ(store::FileStatus, 6);
  EXPECT_FALSE(f.session.dir.Exists("CUSTOMER.REC"));
  EXPECT_EQ(store::CustomerRecordCount(), 0);
  store::NumberKey = store::NumberKeyOf(1);
  store::FindCustomerByNumber();
  EXPECT_NE(store::FileStatus, 0);
}

TEST(RecordFiles, FindCustomerByNumberAndWalkByName) {
  StoreFixture f;
  store_testing::WriteCustomers(f.session.dir, {Customer(27, "Smith", "John"), Customer(5, "Adams"),
                                                Customer(31, "Smith", "Ann")});
  store_testing::WriteInvoices(f.session.dir, {});
  ASSERT_TRUE(store::PrepareDataFiles().done);
  ASSERT_TRUE(store::OpenCustomerFiles());
  store::NumberKey = store::NumberKeyOf(31);
  store::FindCustomerByNumber();
  EXPECT_EQ(store::FileStatus, 0);
  EXPECT_EQ(store::CustomerRecNo, 4);
  EXPECT_EQ(store::CustomerBuffer.CustFirstName.substr(0, 3), "Ann");
  store::NumberKey = store::NumberKeyOf(99);
  store::FindCustomerByNumber();
  EXPECT_EQ(store::FileStatus, store::kKeyNotFound);
  EXPECT_EQ(store::CustomerBuffer, store::BlankCustomerRecord());

  // Positioned with a typed name padded with blanks: the first customer at or after it.
  std::vector<int32_t> numbers;
  store::NameKey = store_testing::Padded("SMITH");
  store::FileStatus = store::IndexFind(store::CustNameIndex, store::NameKey, store::CustomerRecNo);
  while ((store::FileStatus = store::IndexNext(store::CustNameIndex, store::NameKey, store::CustomerRecNo)) == 0) {
    store::LoadCustomerFields();
    numbers.push_back(store::CustomerBuffer.CustNumber);
  }
  EXPECT_EQ(numbers, (std::vector<int32_t>{27, 31}));
}

TEST(RecordFiles, CustomerTotalsAddUpAndStopAtTheLimitOfTheirField) {
  const struct {
    int32_t before, invoice, after;
  } kCases[] = {{1000, 2550, 3550}, {2147483000, 1000, 2147483647}, {-2147483000, -1000, -2147483647 - 1}};
  for (const auto& c : kCases) {
    store::CustomerRecord customer = store::BlankCustomerRecord();
    customer.CustTotalBusiness = c.before;
    customer.CustLastSale = 19960101;
    store::InvoiceRecord invoice = store::BlankInvoiceRecord();
    invoice.InvTotal = c.invoice;
    invoice.InvDate = 19960315;
    store::AddInvoiceToCustomer(customer, invoice);
    EXPECT_EQ(customer.CustTotalBusiness, c.after) << c.before << " + " << c.invoice;
    EXPECT_EQ(customer.CustLastSale, 19960315);
  }
}

}  // namespace
