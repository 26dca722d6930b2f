// Opening, counting, reading, writing and finding records through the program-wide store state.
#include <gtest/gtest.h>

#include "store/billing/data_change.h"
#include "store/directory/data_setup.h"
#include "store/records/record_files.h"
#include "store/directory/reindex.h"
#include "store/records/record_scan.h"
#include "tests/store/failing_disk.h"
#include "tests/store/index_fixture.h"
#include "tests/store/record_fixture.h"

namespace {

using store_testing::Customer;
using store_testing::Invoice;

// The session member is built before the constructor body runs and destroyed after the destructor
// body, so the data files are closed while the session still exists. The store state is
// program-wide: without the reset a test would start with what the one before it left.
struct StoreFixture {
  StoreFixture() { store::ResetStoreState(); }
  ~StoreFixture() { store::CloseDataFiles(); }
  testing_support::Session session;
};

// Keeps the same order over a session whose platform calls can be told to fail. CUSTOMER.REC then
// has four records: the header as record 1 and the three customers as records 2 to 4.
struct FailingStoreFixture {
  FailingStoreFixture() {
    store::ResetStoreState();
    store_testing::WriteCustomers(session.dir, {Customer(1, "A"), Customer(2, "B"), Customer(3, "C")});
  }
  ~FailingStoreFixture() { store::CloseDataFiles(); }
  store_testing::FailingSession session;
};

// A record write whose move to the record's place fails is not made anywhere else.
TEST(RecordFiles, AWriteWhoseSeekFailsWritesNothing) {
  FailingStoreFixture f;
  ASSERT_TRUE(store::OpenCustomerFiles());
  const std::string before = f.session.dir.Read("CUSTOMER.REC");
  // The fault is set after the opening so that it meets the seek of the write. If the write went
  // on after a failed seek, the new bytes could land wherever the file position stood, over
  // another record or the header.
  f.session.host.seeks = {.failAt = 1, .error = platform::kDriveNotReady};
  store::CustomerBuffer = Customer(9, "NEW");
  store::CustomerRecNo = 2;
  store::WriteCustomerRecord();
  EXPECT_EQ(store::FileStatus, platform::kDriveNotReady);
  EXPECT_EQ(f.session.dir.Read("CUSTOMER.REC"), before);
}

// Closing the data files: a failing flush or close of a record file or of an index leaves its
// error in FileStatus, and every file is closed all the same; when all goes well FileStatus is left
// as it was.
TEST(RecordFiles, ClosingTheDataFilesReportsTheFirstFailure) {
  using testing_support::FailingCall;
  using testing_support::FailingWritePlatform;
  // The member pointer picks which kind of platform call fails, and failAt counts from 1 within
  // that kind, so 0 makes none fail. The first close is that of CUSTOMER.REC, the third already
  // that of an index. A record file's failure passes on the platform's code, while an index's
  // becomes kGeneralIoError.
  struct Case {
    const char* what;
    FailingCall FailingWritePlatform::*call;
    int failAt;
    int status;
  };
  const Case cases[] = {
      {"nothing", &FailingWritePlatform::closes, 0, 1},
      {"the flush of CUSTOMER.REC", &FailingWritePlatform::flushes, 1, platform::kDriveNotReady},
      {"the close of CUSTOMER.REC", &FailingWritePlatform::closes, 1, platform::kDriveNotReady},
      {"the close of an index", &FailingWritePlatform::closes, 3, store::kGeneralIoError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FailingStoreFixture f;
    store_testing::WriteInvoices(f.session.dir, {Invoice(1001, 1, "A", 19960301)});
    ASSERT_TRUE(store::RebuildIndexFiles().done);
    ASSERT_TRUE(store::OpenCustomerFiles());
    ASSERT_TRUE(store::OpenInvoiceFiles());
    f.session.host.*c.call = {.failAt = c.failAt, .error = platform::kDriveNotReady};
    // Closes made while the files were being set up would otherwise count towards failAt.
    f.session.host.closes.calls = 0;
    // A value other than 0 lets the first case tell a FileStatus left alone from one set to
    // success.
    store::FileStatus = 1;
    store::CloseDataFiles();
    EXPECT_EQ(store::FileStatus, c.status);
    EXPECT_EQ(store::InvoiceFileHandle(), -1);
    for (const store::IndexFile* index : {&store::CustNameIndex, &store::CustNumbIndex, &store::InvNameIndex,
                                          &store::InvNumbIndex, &store::AccRecIndex}) {
      EXPECT_FALSE(index->isOpen);
    }
  }
}

// The close flushes a record file again only when a data change has written it since the save
// journal's checkpoint forced it.
TEST(RecordFiles, ClosingFlushesOnlyWhatTheCheckpointHasNotForced) {
  using testing_support::FailingCall;
  for (const bool checkpointLast : {true, false}) {
    SCOPED_TRACE(checkpointLast ? "checkpoint last" : "a change after the checkpoint");
    FailingStoreFixture f;
    store_testing::WriteInvoices(f.session.dir, {Invoice(1001, 1, "A", 19960301)});
    ASSERT_TRUE(store::RebuildIndexFiles().done);
    ASSERT_TRUE(store::OpenCustomerFiles());
    ASSERT_TRUE(store::OpenInvoiceFiles());
    // Records 2 of both files written again as they are.
    const std::string invoices = f.session.dir.Read("INVOICE.REC");
    const std::string customers = f.session.dir.Read("CUSTOMER.REC");
    store::DataChange change;
    // Record n starts at (n - 1) times the record size, so record 2 is bytes 804 to 1607 of
    // INVOICE.REC and 268 to 535 of CUSTOMER.REC. The content stays the same: it is the write
    // itself that makes a flush due.
    change.records.push_back({store::kInvoiceFile, 2, {invoices.begin() + 804, invoices.begin() + 1608}});
    change.records.push_back({store::kCustomerFile, 2, {customers.begin() + 268, customers.begin() + 536}});
    ASSERT_TRUE(store::ApplyDataChange(change, "TEST").ok());
    store::CheckpointSaveJournal();
    if (!checkpointLast) {
      ASSERT_TRUE(store::ApplyDataChange(change, "TEST").ok());
    }
    // The first flush from here on fails, so FileStatus tells whether the close flushed at all: it
    // stays 0 when the checkpoint came last and takes the drive error when a change followed it.
    f.session.host.flushes = FailingCall{.failAt = 1, .error = platform::kDriveNotReady};
    f.session.host.flushes.calls = 0;
    store::FileStatus = 0;
    store::CloseDataFiles();
    EXPECT_EQ(store::FileStatus, checkpointLast ? 0 : platform::kDriveNotReady);
  }
}

// Reading a record file from end to end: a block whose place cannot be reached is not read (the
// records visited stop before it), and a failing close is the scan's result.
TEST(RecordScan, AFailingSeekOrCloseIsTheScansResult) {
  using testing_support::FailingCall;
  using testing_support::FailingWritePlatform;
  for (FailingCall FailingWritePlatform::*call : {&FailingWritePlatform::seeks, &FailingWritePlatform::closes}) {
    FailingStoreFixture f;
    // Counted before the fault is set, because RecordCountOfFile closes the file itself and gives
    // 0 when that close fails.
    const int records = store::RecordCountOfFile("CUSTOMER.REC", store::kCustomerRecordSize);
    f.session.host.*call = {.failAt = 1, .error = platform::kDriveNotReady};
    int visited = 0;
    int error = store::ForEachCustomerRecord("CUSTOMER.REC", [&](int32_t, const store::CustomerRecord&) { ++visited; });
    EXPECT_EQ(error, platform::kDriveNotReady);
    // A failing seek stops the scan before its first record. A failing close comes after the
    // reading, so the records have all been visited and the scan still returns the error.
    EXPECT_EQ(visited, call == &FailingWritePlatform::seeks ? 0 : records);
  }
  FailingStoreFixture f;
  f.session.host.closes = {.failAt = 1, .error = platform::kDriveNotReady};
  EXPECT_EQ(store::RecordCountOfFile("CUSTOMER.REC", store::kCustomerRecordSize), 0) << "a file that does not close";
}

TEST(RecordFiles, RecordCountsRoundToTheNearestRecord) {
  struct Case {
    size_t bytes;
    int32_t count;
  };
  // Half a record or more counts as a whole one: 268 * 5 + 134 bytes are exactly 5.5 records and
  // give 6, while 100 bytes over give 5. The files hold nothing but x, so the count comes from the
  // length, not the content.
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
  // Record 40 lies past the end, so the write goes to the count plus one, 5 + 1 = 6, and sets
  // CustomerRecNo to it. Record 6 starts at byte 5 * 268 = 1340, over the 100 stray bytes, and the
  // file then ends at 1608.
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
  // The file has 804 + 500 = 1304 bytes, about 1.6 records, which rounds to 2, so record 2 can be
  // asked for although its end is missing. The read reports -1, keeps the fields it got and clears
  // the rest, so the 777 put in the buffer below must not survive it.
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
  // A failed find blanks the buffer, so the customer found before it cannot be taken for the
  // result.
  EXPECT_EQ(store::CustomerBuffer, store::BlankCustomerRecord());

  // Positioned with a typed name padded with blanks: the first customer at or after it.
  std::vector<int32_t> numbers;
  store::NameKey = store_testing::Padded("SMITH");
  // The find sets the position, and its status is overwritten by the first IndexNext, which gives
  // the first key at or after the typed name. Adams lies before it and is passed over. John comes
  // ahead of Ann, in record order, so first names play no part in the order.
  store::FileStatus = store::IndexFind(store::CustNameIndex, store::NameKey, store::CustomerRecNo);
  while ((store::FileStatus = store::IndexNext(store::CustNameIndex, store::NameKey, store::CustomerRecNo)) == 0) {
    store::LoadCustomerFields();
    numbers.push_back(store::CustomerBuffer.CustNumber);
  }
  EXPECT_EQ(numbers, (std::vector<int32_t>{27, 31}));
}

TEST(RecordFiles, CustomerTotalsAddUpAndStopAtTheLimitOfTheirField) {
  // The total stops at the limits of int32_t instead of wrapping: 2147483000 + 1000 = 2147484000
  // is too large and becomes 2147483647. The lowest value is written as -2147483647 - 1 because
  // 2147483648 does not fit an int.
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
