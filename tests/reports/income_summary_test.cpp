// The income breakdown's totals: which records a choice adds, how the amounts split into taxable
// and tax-exempt income, and the scan of INVOICE.REC in blocks with its partial last record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/console.h"
#include "common/program_state.h"
#include "platform/test_platform.h"
#include "reports/functions/income_summary.h"
#include "tests/store/record_fixture.h"
#include "tests/support/session.h"

namespace {

using reports::IncomeSelection;
using reports::IncomeTotals;
using reports::TaxMark;
using store_testing::Invoice;

store::InvoiceRecord Sale(int32_t number, int16_t employee, int32_t customer, int32_t date, int32_t paid,
                          int category, int32_t cents, float taxRate, int32_t tax) {
  store::InvoiceRecord record = Invoice(number, customer, "CUSTOMER " + std::to_string(customer), date, paid);
  record.InvEmployee = employee;
  if (category <= 10) record.InvCatTotal[static_cast<size_t>(category - 1)] = cents;
  if (category == 11) record.InvCat11Total = cents;
  if (category == 12) record.InvCat12Total = cents;
  record.InvTaxRate = taxRate;
  record.InvTax = tax;
  record.InvTotal = cents + tax;
  return record;
}

reports::TaxMarks DefaultMarks() {
  std::array<std::string, 13> table;
  for (size_t k = 1; k <= 11; ++k) table[k] = "YES";
  table[12] = "NO ";  // as the reconfigure program saves it
  return reports::TaxMarksOf(table);
}

IncomeTotals Add(const std::vector<store::InvoiceRecord>& records, const IncomeSelection& selection,
                 const reports::TaxMarks& marks = DefaultMarks()) {
  IncomeTotals totals;
  for (const auto& record : records) {
    const store::InvoiceBytes bytes = store::EncodeInvoiceRecord(record);
    reports::AddInvoiceRecord(totals, bytes, selection, marks);
  }
  return totals;
}

// Paid on 10 February; unpaid; the header and an erased record.
const std::vector<store::InvoiceRecord> kFile = {
    store::HeaderInvoiceRecord(),
    Sale(1, 3, 27, 19960105, 19960210, 1, 10000, 0.05f, 500),
    Sale(2, 4, 27, 19960210, store::kNoDate, 12, 2000, 0.05f, 0),
    Sale(3, 3, 31, 19960301, store::kNoDate, 9, 4000, 0.0f, 0),
    store_testing::ErasedInvoice(),
    Sale(4, 0, 40, 19951220, 19960110, 6, 30000, 0.05f, 1500),
};

TEST(IncomeTotals, EveryTotalOfAllInvoices) {
  IncomeTotals totals = Add(kFile, IncomeSelection{});
  EXPECT_EQ(totals.invoices, 4);
  EXPECT_EQ(totals.erased, 1);
  EXPECT_EQ(totals.category[1], 10000);
  EXPECT_EQ(totals.category[6], 30000);
  EXPECT_EQ(totals.category[9], 4000);
  EXPECT_EQ(totals.category[12], 2000);
  EXPECT_EQ(totals.tax, 2000);
  EXPECT_EQ(totals.gross, 10500 + 2000 + 4000 + 31500);
  EXPECT_EQ(totals.paidInvoices, 2);
  EXPECT_EQ(totals.amountPaid, 10500 + 31500);
  EXPECT_EQ(totals.taxCollected, 2000);
  EXPECT_EQ(totals.unpaidInvoices, 2);
  EXPECT_EQ(totals.amountUnpaid, 2000 + 4000);
  EXPECT_EQ(totals.taxUncollected, 0);
  // Taxed invoices: categories 1 and 6 are taxable, 12 is not; invoice 3 is untaxed.
  EXPECT_EQ(totals.taxableIncome, 10000 + 30000);
  EXPECT_EQ(totals.taxExemptIncome, 2000 + 4000);
}

TEST(IncomeTotals, ChoicesSelectTheirInvoices) {
  const struct {
    const char* name;
    IncomeSelection selection;
    int64_t invoices;
    int64_t gross;
    const char* customerName;
  } kCases[] = {
      {"all", {1, 0, true, 0, 0}, 4, 48000, ""},
      {"range is inclusive at both ends", {1, 0, false, 19960105, 19960210}, 2, 12500, ""},
      {"one day", {1, 0, false, 19960301, 19960301}, 1, 4000, ""},
      {"employee 3", {2, 3, true, 0, 0}, 2, 14500, ""},
      {"employee 3 in February", {2, 3, false, 19960201, 19960229}, 0, 0, ""},
      {"customer 27", {3, 27, true, 0, 0}, 2, 12500, "CUSTOMER 27"},
      // The name is kept from the customer's records whatever the dates say.
      {"customer 27 in March", {3, 27, false, 19960301, 19960331}, 0, 0, "CUSTOMER 27"},
      {"customer on no invoice", {3, 99, true, 0, 0}, 0, 0, ""},
      // Receivables ignore the date range.
      {"receivables", {4, 0, false, 19990101, 19990101}, 2, 6000, ""},
  };
  for (const auto& c : kCases) {
    IncomeTotals totals = Add(kFile, c.selection);
    EXPECT_EQ(totals.invoices, c.invoices) << c.name;
    EXPECT_EQ(totals.gross, c.gross) << c.name;
    EXPECT_EQ(totals.customerName, c.customerName) << c.name;
    EXPECT_EQ(totals.erased, 1) << c.name;
  }
  EXPECT_EQ(Add(kFile, {4, 0, true, 0, 0}).paidInvoices, 0) << "receivables count only unpaid invoices";
}

TEST(IncomeTotals, TaxableMarksAndUntaxedInvoices) {
  std::array<std::string, 13> table;
  table[1] = "YES";
  table[2] = "NO";
  table[3] = "MAYBE";  // neither: counts in no income total of a taxed invoice
  const reports::TaxMarks marks = reports::TaxMarksOf(table);
  EXPECT_EQ(marks[1], TaxMark::kTaxable);
  EXPECT_EQ(marks[2], TaxMark::kNotTaxable);
  EXPECT_EQ(marks[3], TaxMark::kNeither);

  const struct {
    const char* name;
    int category;
    float rate;
    int64_t taxable, exempt;
  } kCases[] = {
      {"taxed, taxable", 1, 0.05f, 1000, 0},
      {"taxed, not taxable", 2, 0.05f, 0, 1000},
      {"taxed, neither", 3, 0.05f, 0, 0},
      {"untaxed, taxable", 1, 0.0f, 0, 1000},
      {"untaxed, neither", 3, 0.0f, 0, 1000},
  };
  for (const auto& c : kCases) {
    IncomeTotals totals = Add({Sale(1, 0, 1, 19960101, store::kNoDate, c.category, 1000, c.rate, 0)}, {}, marks);
    EXPECT_EQ(totals.taxableIncome, c.taxable) << c.name;
    EXPECT_EQ(totals.taxExemptIncome, c.exempt) << c.name;
    EXPECT_EQ(totals.category[static_cast<size_t>(c.category)], 1000) << c.name;
  }
}

TEST(IncomeTotals, TotalsDoNotWrapAboveTheLargestAmountOfARecord) {
  std::vector<store::InvoiceRecord> records(3, Sale(1, 0, 1, 19960101, store::kNoDate, 1, 2'100'000'000, 0.05f, 0));
  IncomeTotals totals = Add(records, {});
  EXPECT_EQ(totals.category[1], 6'300'000'000);
  EXPECT_EQ(totals.gross, 6'300'000'000);
  EXPECT_EQ(totals.amountUnpaid, 6'300'000'000);
  EXPECT_EQ(totals.taxableIncome, 6'300'000'000);
}

// The scan of a file written to disk, record count as the record layer gives it.
IncomeTotals Scan(const std::string& fileBytes, int32_t recordCount, const IncomeSelection& selection = {}) {
  testing_support::Session session;
  session.dir.Write("INVOICE.REC", fileBytes);
  IncomeTotals totals;
  session.Run([&] {
    int handle = -1;
    ASSERT_EQ(common::FileOpen("INVOICE.REC", 0, 0, handle), 0);
    totals = reports::ScanInvoiceFile(handle, recordCount, selection, DefaultMarks());
    common::FileClose(handle);
  });
  return totals;
}

std::string FileOf(const std::vector<store::InvoiceRecord>& records) {
  std::string bytes;
  for (const auto& record : records) bytes += store_testing::Bytes(record);
  return bytes;
}

TEST(IncomeScan, ReadsEveryBlockOfTheFile) {
  // 40 invoices: two full blocks of 15 and one of 10 (with the header record).
  std::vector<store::InvoiceRecord> records = {store::HeaderInvoiceRecord()};
  for (int i = 1; i <= 39; ++i) records.push_back(Sale(i, 0, i, 19960101, store::kNoDate, 1 + i % 12, 100 * i, 0.0f, 0));
  IncomeTotals totals = Scan(FileOf(records), 40);
  EXPECT_EQ(totals.records, 40);
  EXPECT_EQ(totals.invoices, 39);
  EXPECT_EQ(totals.gross, 100 * 39 * 40 / 2);
  EXPECT_EQ(Scan(FileOf(records), 20).invoices, 19) << "the scan stops at the record count";
}

// A large file is read in pieces of many blocks: every choice gives the totals of its records
// added one by one, whatever piece a record falls in.
TEST(IncomeScan, ALargeFileGivesTheTotalsOfItsRecordsOneByOne) {
  std::vector<store::InvoiceRecord> records = {store::HeaderInvoiceRecord()};
  for (int i = 1; i < 3000; ++i) {
    if (i % 97 == 0) {
      records.push_back(store_testing::ErasedInvoice());
      continue;
    }
    records.push_back(Sale(i, static_cast<int16_t>(i % 5), 20 + i % 7, 19960101 + i % 28,
                           i % 3 == 0 ? store::kNoDate : 19960301, 1 + i % 12, 100 * i, i % 4 == 0 ? 0.0f : 0.05f, i));
  }
  const std::string file = FileOf(records);
  std::vector<IncomeSelection> selections(4);
  selections[1] = {2, 3, true, 0, 0};
  selections[2] = {3, 24, true, 0, 0};
  selections[3] = {4, 0, true, 0, 0};
  IncomeSelection range{1, 0, false, 19960105, 19960120};
  selections.push_back(range);
  for (const IncomeSelection& selection : selections) {
    IncomeTotals totals = Scan(file, static_cast<int32_t>(records.size()), selection);
    IncomeTotals expected = Add(records, selection);
    expected.records = static_cast<int32_t>(records.size());
    EXPECT_EQ(totals, expected) << "choice " << selection.choice;
    EXPECT_GT(totals.invoices, 0) << "choice " << selection.choice;
  }
}

TEST(IncomeScan, APartialLastRecordReadsAsZerosAfterItsBytes) {
  // Block 1 holds 15 invoices of 100.00 in category 3; the last record of block 2 is cut after
  // 500 bytes, inside its category amounts. Its missing bytes must not come from block 1.
  std::vector<store::InvoiceRecord> records = {store::HeaderInvoiceRecord()};
  for (int i = 1; i <= 15; ++i) records.push_back(Sale(i, 0, 1, 19960101, 19960102, 3, 10000, 0.05f, 500));
  std::string bytes = FileOf(records);
  store::InvoiceRecord cut = Sale(16, 0, 1, 19960101, 19960102, 3, 7000, 0.05f, 350);
  bytes += store_testing::Bytes(cut).substr(0, 500);

  IncomeTotals totals = Scan(bytes, 17);
  EXPECT_EQ(totals.invoices, 16) << "a record of at least 402 bytes counts";
  EXPECT_EQ(totals.category[3], 15 * 10000) << "its amounts lie past byte 500: zeros";
  EXPECT_EQ(totals.gross, 15 * 10500);
  EXPECT_EQ(totals.paidInvoices, 16) << "its paid date lies inside its first 500 bytes";
  EXPECT_EQ(totals.taxCollected, 15 * 500);

  // A cut record shorter than half a record does not count.
  std::string shortTail = FileOf(records) + store_testing::Bytes(cut).substr(0, 300);
  EXPECT_EQ(Scan(shortTail, 16).invoices, 15);
  // A record count beyond the file's end (the file shrank): the scan ends with the file.
  EXPECT_EQ(Scan(FileOf(records), 40).invoices, 15);
}

TEST(IncomeScan, GarbageAmountsAreAddedWithoutHarm) {
  std::vector<store::InvoiceRecord> records = {store::HeaderInvoiceRecord()};
  std::string bytes = FileOf(records) + std::string(804, '\xFF');
  IncomeTotals totals = Scan(bytes, 2);
  EXPECT_EQ(totals.invoices, 1);
  EXPECT_EQ(totals.gross, -1);
  EXPECT_EQ(totals.category[1], -1);
}

// A disk whose second read of INVOICE.REC fails (a bad sector half way through the file).
class FailingSecondRead : public platform::TestPlatform {
 public:
  using platform::TestPlatform::TestPlatform;
  int FileRead(int handle, std::span<uint8_t> buffer, uint32_t& done) override {
    if (++reads_ == 2) {
      done = 0;
      return platform::kDriveNotReady;
    }
    return TestPlatform::FileRead(handle, buffer, done);
  }

 private:
  int reads_ = 0;
};

TEST(IncomeScan, AReadErrorEndsTheScanAndSaysSo) {
  std::vector<store::InvoiceRecord> records = {store::HeaderInvoiceRecord()};
  for (int i = 1; i <= 39; ++i) records.push_back(Sale(i, 0, i, 19960101, store::kNoDate, 1, 100, 0.0f, 0));
  EXPECT_FALSE(Scan(FileOf(records), 40).readFailed);

  testing_support::TempDir dir;
  dir.Write("INVOICE.REC", FileOf(records));
  platform::TestOptions options;
  options.directory = dir.path();
  FailingSecondRead host(options);
  IncomeTotals totals;
  common::RunProgram(host, [&] {
    int handle = -1;
    ASSERT_EQ(common::FileOpen("INVOICE.REC", 0, 0, handle), 0);
    totals = reports::ScanInvoiceFile(handle, 40, {}, DefaultMarks());
  });
  EXPECT_TRUE(totals.readFailed);
  EXPECT_EQ(totals.invoices, 14) << "only the first block, header record skipped";
}

}  // namespace
