// The invoice save on the data files: the record it takes, the keys, the customer totals and the
// counter; the invoices it refuses; and a save that fails at any write, which the next start undoes.
#include "reports/billing/invoice_save.h"

#include <gtest/gtest.h>

#include <climits>

#include "common/program_state.h"
#include "reports/control/report_state.h"
#include "store/billing/save_journal.h"
#include "store/index/btree_index.h"
#include "store/records/record_files.h"
#include "store/records/record_scan.h"
#include "tests/reports/billing_fixture.h"
#include "tests/store/record_fixture.h"

namespace {

using billing_test::Session;
using testing_support::Shows;

// The key's record number in an index file, or -1 when the key is not there.
int32_t KeyRecord(const char* index, const std::string& key) {
  store::IndexFile file;
  const int keyLength = key.size() == 4 ? 4 : 34;
  if (store::IndexOpen(file, index, keyLength, store::kIndexOrder, store::kIndexPathDepth) != 0) return -2;
  int32_t record = -1;
  if (store::IndexFind(file, key, record) != 0) record = -1;
  store::IndexClose(file);
  return record;
}

store::InvoiceRecord InvoiceAt(int32_t wanted) {
  store::InvoiceRecord found;
  store::ForEachInvoiceRecord(store::kInvoiceFile, [&](int32_t r, const store::InvoiceRecord& record) {
    if (r == wanted) found = record;
  });
  return found;
}

store::CustomerRecord CustomerNumbered(int32_t number) {
  store::CustomerRecord found;
  store::ForEachCustomerRecord(store::kCustomerFile, [&](int32_t, const store::CustomerRecord& record) {
    if (record.CustNumber == number) found = record;
  });
  return found;
}

struct Saved {
  bool result = false;
  int32_t record = 0;
  int32_t counter = 0;
};

// One start of the program that saves a new invoice for customer 27.
Saved Save(Session& session, int32_t number, const std::string& paid = "", const std::string& total = "125.00",
           const std::string& mode = "INVNEW") {
  Saved saved;
  billing_test::RunAfterStartUp(session, [&] {
    control::ReportMode = mode;
    control::NextInvoiceBase = 500;
    billing_test::FillNewInvoice(number, "03/15/96", paid, total);
    saved.result = billing::SaveInvoice();
    saved.record = store::InvoiceRecNo;
    saved.counter = control::NextInvoiceBase;
  });
  return saved;
}

TEST(InvoiceSave, AppendsTheInvoiceWithItsKeysCustomerTotalsAndCounter) {
  Session session;
  billing_test::WriteFixture(session);
  Saved saved = Save(session, 500);
  ASSERT_TRUE(saved.result);
  EXPECT_EQ(saved.record, 6) << "no erased record: the record after the last";
  EXPECT_EQ(saved.counter, 501) << "a new invoice numbered like the counter moves it on";
  EXPECT_EQ(session.dir.Read("INVOICE.REC").size(), 6u * store::kInvoiceRecordSize);
  const store::InvoiceRecord invoice = InvoiceAt(6);
  EXPECT_EQ(invoice.InvNumber, 500);
  EXPECT_EQ(invoice.InvDate, 19960315);
  EXPECT_EQ(invoice.InvPaidDate, store::kNoDate);
  EXPECT_EQ(invoice.InvTotal, 12500);
  const std::string nameKey = store::InvoiceNameKey(invoice, 6);
  EXPECT_EQ(KeyRecord(store::kInvNameFile, nameKey), 6);
  EXPECT_EQ(KeyRecord(store::kInvNumbFile, store::NumberKeyOf(500)), 6);
  EXPECT_EQ(KeyRecord(store::kAccRecFile, nameKey), 6) << "unpaid: in the receivables";
  const store::CustomerRecord smith = CustomerNumbered(27);
  EXPECT_EQ(smith.CustTotalBusiness, 50000 + 12500);
  EXPECT_EQ(smith.CustLastSale, 19960315);
  EXPECT_FALSE(session.dir.Exists(store::kSaveJournalFile));
  EXPECT_TRUE(billing_test::CheckProblems().empty());

  // The counter stays for another mode, and for a number other than the counter's.
  EXPECT_EQ(Save(session, 501, "", "1", "REBILL").counter, 500);
  EXPECT_EQ(Save(session, 777).counter, 500);
}

TEST(InvoiceSave, APaidInvoiceStaysOutOfTheReceivables) {
  Session session;
  billing_test::WriteFixture(session);
  ASSERT_TRUE(Save(session, 500, "03/16/96").result);
  const store::InvoiceRecord invoice = InvoiceAt(6);
  EXPECT_EQ(invoice.InvPaidDate, 19960316);
  EXPECT_EQ(KeyRecord(store::kAccRecFile, store::InvoiceNameKey(invoice, 6)), -1);
  EXPECT_TRUE(billing_test::CheckProblems().empty());
}

TEST(InvoiceSave, TakesTheErasedRecordWhoseNumberBytesSortFirst) {
  // Erased records 6, 256 and 257; the others are fillers. Record 256 (00 01 00 00) sorts before
  // 257 (01 01 00 00) and 6 (06 00 00 00).
  std::vector<store::InvoiceRecord> extra;
  for (int32_t r = 6; r <= 260; ++r) {
    bool erased = r == 6 || r == 256 || r == 257;
    extra.push_back(erased ? store_testing::ErasedInvoice()
                           : store_testing::Invoice(1000 + r, 31, "JONES, MARY", 19950101, 19950102));
  }
  Session session;
  billing_test::WriteFixture(session, extra);
  const size_t length = session.dir.Read("INVOICE.REC").size();
  session.host.freeSpace = 0;  // no space check when a record is taken over
  ASSERT_TRUE(Save(session, 500).result);
  EXPECT_EQ(session.dir.Read("INVOICE.REC").size(), length) << "the file does not grow";
  EXPECT_EQ(InvoiceAt(256).InvNumber, 500);
  EXPECT_EQ(KeyRecord(store::kInvNameFile, store::ErasedInvoiceNameKey(256)), -1);
  EXPECT_EQ(KeyRecord(store::kInvNameFile, store::ErasedInvoiceNameKey(257)), 257);
  EXPECT_EQ(KeyRecord(store::kInvNameFile, store::ErasedInvoiceNameKey(6)), 6);
  EXPECT_EQ(KeyRecord(store::kInvNumbFile, store::NumberKeyOf(500)), 256);
  EXPECT_TRUE(billing_test::CheckProblems().empty());
}

TEST(InvoiceSave, AnErasedRecordNeverTakesARealInvoicesNumberKey) {
  // Record 6 is erased; its number key would be the 4 bytes of 6, which is also the number of the
  // real invoice in record 7. The index holds that key for the real invoice.
  Session session;
  billing_test::WriteFixture(
      session, {store_testing::ErasedInvoice(), store_testing::Invoice(6, 31, "JONES, MARY", 19950101, 19950102)});
  ASSERT_TRUE(Save(session, 500).result);
  EXPECT_EQ(InvoiceAt(6).InvNumber, 500);
  EXPECT_EQ(KeyRecord(store::kInvNumbFile, store::NumberKeyOf(6)), 7) << "invoice 6 keeps its key";
  EXPECT_TRUE(billing_test::CheckProblems().empty());
}

TEST(InvoiceSave, FreeDiskSpaceForANewRecord) {
  const struct {
    int64_t free;
    bool saved;
  } kCases[] = {{2083, false}, {2084, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.free) + " bytes free");
    Session session;
    billing_test::WriteFixture(session);
    const std::string invoices = session.dir.Read("INVOICE.REC");
    session.host.freeSpace = c.free;
    session.host.Type("{Snap}Y");
    Saved saved = Save(session, 500);
    EXPECT_EQ(saved.result, c.saved);
    if (c.saved) {
      EXPECT_TRUE(session.host.snapshots.empty()) << "no message";
      EXPECT_EQ(InvoiceAt(6).InvNumber, 500);
    } else {
      ASSERT_EQ(session.host.snapshots.size(), 1u);
      EXPECT_TRUE(Shows(session.host.snapshots[0], "NOT ENOUGH FREE DISK SPACE - Record NOT SAVED!!!"));
      EXPECT_EQ(session.dir.Read("INVOICE.REC"), invoices) << "nothing written";
      EXPECT_EQ(saved.counter, 500);
      EXPECT_EQ(CustomerNumbered(27).CustTotalBusiness, 50000);
      EXPECT_FALSE(session.dir.Exists(store::kSaveJournalFile));
    }
    EXPECT_TRUE(billing_test::CheckProblems().empty());
  }
}

TEST(InvoiceSave, AValueThatDoesNotFitIsRefusedWithItsName) {
  Session session;
  billing_test::WriteFixture(session);
  const std::string invoices = session.dir.Read("INVOICE.REC");
  session.host.Type("{Snap}Y");
  Saved saved;
  billing_test::RunAfterStartUp(session, [&] {
    billing_test::FillNewInvoice(500, "03/15/96", "", "10.00");
    store::InvoiceFields[13] = "123.45";
    saved.result = billing::SaveInvoice();
  });
  EXPECT_FALSE(saved.result);
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(session.host.snapshots[0], "ITEM 1 QUANTITY DOES NOT FIT - Record NOT SAVED!!!"));
  EXPECT_EQ(session.dir.Read("INVOICE.REC"), invoices);
}

TEST(InvoiceSave, TheBusinessTotalStopsAtTheLargestAmount) {
  Session session;
  billing_test::WriteFixture(session);
  std::vector<store::CustomerRecord> customers = billing_test::FixtureCustomers();
  customers[0].CustTotalBusiness = INT32_MAX - 100;
  store_testing::WriteCustomers(session.dir, customers);
  ASSERT_TRUE(Save(session, 500).result);
  EXPECT_EQ(CustomerNumbered(27).CustTotalBusiness, INT32_MAX);
}

// The files that a save must leave as they were when it does not complete.
struct Files {
  std::string customers, invoices;
  explicit Files(const Session& session)
      : customers(session.dir.Read("CUSTOMER.REC")), invoices(session.dir.Read("INVOICE.REC")) {}
  friend bool operator==(const Files&, const Files&) = default;
};

TEST(InvoiceSave, ADuplicateNumberEndsInTheErrorScreenAndIsUndoneAtTheNextStart) {
  Session session;
  billing_test::WriteFixture(session);
  billing_test::RunAfterStartUp(session, [] {});  // the indexes, built at a first start
  const Files before(session);
  session.host.Type("{Snap}");
  EXPECT_FALSE(Save(session, 101).result);
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(session.host.snapshots[0], "ERROR: INVOICE(SaveData 4) - DUPLICATE KEY "));
  EXPECT_TRUE(session.dir.Exists(store::kSaveJournalFile)) << "the record and its name key were written";
  const std::vector<std::string> left = billing_test::CheckProblems();
  ASSERT_FALSE(left.empty());
  EXPECT_TRUE(Shows(left.front(), "undoes the save of invoice record 6, which was cut short")) << left.front();

  billing_test::RunAfterStartUp(session, [] {});
  EXPECT_FALSE(session.dir.Exists(store::kSaveJournalFile));
  EXPECT_TRUE(Files(session) == before) << "the files as before the save";
  EXPECT_TRUE(billing_test::CheckProblems().empty());
}

// A save whose Nth write fails, for every write of one save: either the save completes, or it is
// refused before its first data write, or the read/write error screen appears; after the next
// start the files are sound and hold the whole invoice or none of it.
TEST(InvoiceSave, AFailedWriteAtAnyPointLeavesTheInvoiceWhollyOrNotAtAll) {
  // The writes of one save, counted on a disk that does not fail.
  int writesOfASave = 0;
  {
    Session session;
    billing_test::WriteFixture(session);
    billing_test::RunAfterStartUp(session, [&] {
      billing_test::FillNewInvoice(500, "03/15/96", "", "125.00");
      session.host.writes = 0;
      ASSERT_TRUE(billing::SaveInvoice());
      writesOfASave = session.host.writes;
    });
  }
  // The journal entry, the invoice record, a node of each of the three indexes, the customer record.
  ASSERT_GE(writesOfASave, 6);
  int completed = 0, refused = 0, failed = 0;
  for (int n = 1; n <= writesOfASave; ++n) {
    SCOPED_TRACE("write " + std::to_string(n) + " fails");
    Session session;
    billing_test::WriteFixture(session);
    billing_test::RunAfterStartUp(session, [] {});
    const Files before(session);
    session.host.Type("{Snap}Y");
    bool result = false;
    billing_test::RunAfterStartUp(session, [&] {
      billing_test::FillNewInvoice(500, "03/15/96", "", "125.00");
      session.host.writes = 0;
      session.host.failWrite = n;
      result = billing::SaveInvoice();
    });
    session.host.failWrite = 0;
    const std::string screen = session.host.snapshots.empty() ? "" : session.host.snapshots[0];
    const bool errorScreen = Shows(screen, "ERROR: INVOICE(SaveData");
    const bool refusal = Shows(screen, "Record NOT SAVED!!!");
    EXPECT_TRUE(result || errorScreen || refusal) << screen;

    billing_test::RunAfterStartUp(session, [] {});  // the next start
    EXPECT_FALSE(session.dir.Exists(store::kSaveJournalFile));
    const std::vector<std::string> problems = billing_test::CheckProblems();
    EXPECT_TRUE(problems.empty()) << problems.front();
    if (result) {
      ++completed;
      EXPECT_EQ(InvoiceAt(6).InvNumber, 500);
      EXPECT_EQ(CustomerNumbered(27).CustTotalBusiness, 62500);
    } else {
      refusal ? ++refused : ++failed;
      EXPECT_TRUE(Files(session) == before) << "the invoice is wholly absent";
    }
  }
  EXPECT_GT(failed, 0);
  EXPECT_GT(refused, 0);
  RecordProperty("outcomes", std::to_string(completed) + " completed, " + std::to_string(refused) + " refused, " +
                                 std::to_string(failed) + " error screens");
}

}  // namespace
