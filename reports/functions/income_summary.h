// The income breakdown's scan of INVOICE.REC and its totals.
//
// A summary reads the whole invoice file once, in file order, in blocks of 15 records, skips the
// header record and the erased ones, and adds every invoice that its choice selects to the totals:
//
//   choice  selects                                   subtitle
//   1       the invoice date range (or all invoices)  " ALL INVOICES IN DATE RANGE "
//   2       the range and InvEmployee = the number    "  FOR EMPLOYEE NUMBER -" + number
//   3       the range and InvCustNumber = the number  "  FOR CUSTOMER NUMBER:" + number
//   4       unpaid invoices (InvPaidDate 19500101)    " RECEIVABLES AS OF: " + today
//
// Amounts are kept as 64-bit counts of cents, so a total never wraps, however large the file;
// what does not fit a picture on the screen or on paper shows with "%".
//
// An invoice is taxed when its InvTaxRate is not 0. For a taxed invoice each category amount goes
// to taxable income when TaxableTable marks the category "YES" and to tax-exempt income when it
// marks it "NO" (any other text: to neither); all twelve amounts of an untaxed invoice are
// tax-exempt income.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "store/records/invoice_record.h"

namespace reports {

inline constexpr int kRecordsPerBlock = 15;
inline constexpr int kInvoiceBlockBytes = kRecordsPerBlock * store::kInvoiceRecordSize;  // 12,060

struct IncomeSelection {
  int choice = 1;       // 1-4, as above
  int32_t number = 0;   // the employee (2) or customer (3) number
  bool allDates = true;  // choices 1-3: every date
  int32_t startDate = 0, endDate = 0;  // choices 1-3 with a range: both ends included
};

// How TaxableTable marks a category (entries 1-12).
enum class TaxMark : uint8_t { kNeither, kTaxable, kNotTaxable };
using TaxMarks = std::array<TaxMark, 13>;  // entry 0 not used
// "YES" taxable, "NO" not taxable, anything else neither.
TaxMarks TaxMarksOf(const std::array<std::string, 13>& taxableTable);

struct IncomeTotals {
  std::array<int64_t, 13> category{};  // categories 1-12 (entry 0 not used), cents
  int64_t tax = 0;
  int64_t gross = 0;  // sum of InvTotal, cents
  int64_t invoices = 0;
  int64_t paidInvoices = 0, amountPaid = 0, taxCollected = 0;
  int64_t unpaidInvoices = 0, amountUnpaid = 0, taxUncollected = 0;
  int64_t taxableIncome = 0, taxExemptIncome = 0;
  int64_t erased = 0;
  // The number of records in INVOICE.REC, the header record included.
  int32_t records = 0;
  // Choice 3: InvCustName of the last record of that customer, without trailing blanks.
  std::string customerName;
  // The file could not be read to its end: the totals hold only the records before the failure.
  bool readFailed = false;
  friend bool operator==(const IncomeTotals&, const IncomeTotals&) = default;
};

// Adds one record of the invoice file (its 804 bytes) as the summary does: the header record is
// skipped, an erased record counts as erased, an invoice the selection does not take is skipped.
void AddInvoiceRecord(IncomeTotals& totals, std::span<const uint8_t, store::kInvoiceRecordSize> record,
                      const IncomeSelection& selection, const TaxMarks& marks);

// Reads records 1 to recordCount of the open invoice file from its first byte, in pieces of whole
// blocks of 15 records (from one block to 32 as the scan goes on), and adds each record, one block
// of 15 records at a time. A record cut short at the end of the file counts, its missing bytes read
// as zeros. A read error ends the scan with what the pieces before it held, and says so
// (readFailed).
IncomeTotals ScanInvoiceFile(int handle, int32_t recordCount, const IncomeSelection& selection, const TaxMarks& marks);

}  // namespace reports
