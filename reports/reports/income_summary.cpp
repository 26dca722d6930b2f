/*
 * Adds up the invoice file for the income summary in one pass, without decoding whole records. The
 * caller turns the taxable settings into marks first; ScanInvoiceFile then reads the file block by
 * block and hands each record to AddInvoiceRecord, which picks the few fields it needs by offset,
 * tests them against the selection and adds to the one IncomeTotals. Sums are 64-bit, though the
 * stored amounts are 32-bit.
 */
#include "reports/reports/income_summary.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/settings.h"
#include "reports/store/record_bytes.h"
#include "reports/store/record_keys.h"

namespace reports {
namespace {

// The fields of an invoice record that the summary reads (offsets of invoice_record.h).
constexpr size_t kEmployeeAt = 4;
constexpr size_t kCustNumberAt = 6;
constexpr size_t kCustNameAt = 10;
constexpr size_t kCustNameWidth = 30;
constexpr size_t kDateAt = 40;
constexpr size_t kPaidDateAt = 44;
constexpr size_t kCatTotalsAt = 730;
constexpr size_t kCat11At = 774;
constexpr size_t kCat12At = 778;
constexpr size_t kTaxRateAt = 782;
constexpr size_t kTaxAt = 786;
constexpr size_t kTotalAt = 790;

// Records in a block of bytes read: the bytes / 804, rounded, so that a last record cut short
// after at least half its bytes still counts.
int RecordsIn(uint32_t bytes) {
  // Doubling both sides rounds in whole numbers: 1206 bytes give 3216 / 1608 = 2 records, 1205
  // give 3214 / 1608 = 1.
  return static_cast<int>((2 * static_cast<uint64_t>(bytes) + store::kInvoiceRecordSize) /
                          (2 * static_cast<uint64_t>(store::kInvoiceRecordSize)));
}

}  // namespace

// Entry 0 is unused, so that the index is the category number. A setting that is neither YES nor
// NO leaves the zero mark.
TaxMarks TaxMarksOf(const std::array<std::string, 13>& taxableTable) {
  TaxMarks marks{};
  for (size_t k = 1; k <= 12; ++k) {
    if (common::SettingIs(taxableTable[k], "YES")) marks[k] = TaxMark::kTaxable;
    else if (common::SettingIs(taxableTable[k], "NO")) marks[k] = TaxMark::kNotTaxable;
  }
  return marks;
}

// The order of the tests matters: header records are dropped first, and erased ones are counted
// before the selection is looked at, so their count covers the whole file whatever was chosen.
void AddInvoiceRecord(IncomeTotals& totals, std::span<const uint8_t, store::kInvoiceRecordSize> record,
                      const IncomeSelection& selection, const TaxMarks& marks) {
  const store::record_bytes::Reader in(record);
  const std::string_view name(reinterpret_cast<const char*>(record.data() + kCustNameAt), kCustNameWidth);
  if (store::IsHeaderName(name)) return;
  if (store::IsErasedName(name)) {
    ++totals.erased;
    return;
  }
  if (selection.choice == 2 && in.Int16(kEmployeeAt) != selection.number) return;
  if (selection.choice == 3) {
    if (in.Int32(kCustNumberAt) != selection.number) return;
    // Set before the date test, so the name is known even when none of the customer's invoices
    // falls within the dates.
    totals.customerName = common::RightTrim(name);
  }
  const bool unpaid = in.Int32(kPaidDateAt) == store::kNoDate;
  // Choice 4 takes unpaid invoices of any date; the other choices use the date range, both ends
  // included.
  if (selection.choice == 4) {
    if (!unpaid) return;
  } else if (!selection.allDates) {
    const int32_t date = in.Int32(kDateAt);
    if (date < selection.startDate || date > selection.endDate) return;
  }

  std::array<int64_t, 13> amounts{};
  // Categories 1 to 10 lie together at 730 to 769; 11 and 12 stand apart, after the subtotal at
  // 770.
  for (size_t k = 1; k <= 10; ++k) amounts[k] = in.Int32(kCatTotalsAt + 4 * (k - 1));
  amounts[11] = in.Int32(kCat11At);
  amounts[12] = in.Int32(kCat12At);
  const int64_t tax = in.Int32(kTaxAt);
  const int64_t total = in.Int32(kTotalAt);
  const bool taxed = in.Float(kTaxRateAt) != 0.0f;

  for (size_t k = 1; k <= 12; ++k) {
    totals.category[k] += amounts[k];
    // A tax rate of 0 makes the whole invoice exempt, whatever the marks say. On a taxed invoice,
    // a category marked neither way is added to neither income sum.
    if (!taxed || marks[k] == TaxMark::kNotTaxable) totals.taxExemptIncome += amounts[k];
    else if (marks[k] == TaxMark::kTaxable) totals.taxableIncome += amounts[k];
  }
  totals.tax += tax;
  totals.gross += total;
  ++totals.invoices;
  if (unpaid) {
    ++totals.unpaidInvoices;
    totals.amountUnpaid += total;
    totals.taxUncollected += tax;
  } else {
    ++totals.paidInvoices;
    totals.amountPaid += total;
    totals.taxCollected += tax;
  }
}

IncomeTotals ScanInvoiceFile(int handle, int32_t recordCount, const IncomeSelection& selection, const TaxMarks& marks) {
  IncomeTotals totals;
  totals.records = recordCount;
  std::vector<uint8_t> block(kInvoiceBlockBytes);
  common::FileSeek(handle, 1);
  int32_t recordNumber = 0;
  while (recordNumber < recordCount) {
    uint32_t done = 0;
    int error = 0;
    common::BlockRead(handle, block, done, error);
    if (error != 0 && error != -1) break;  // -1 is the short read of the last block
    done = std::min<uint32_t>(done, kInvoiceBlockBytes);
    // A record cut short reads as zeros after its bytes, never as what the last block left.
    std::fill(block.begin() + done, block.end(), uint8_t{0});
    const int records = RecordsIn(done);
    // Fewer than 402 bytes round to no record; without this break the record number would stand
    // still and the loop would not end.
    if (records == 0) break;  // the file ended before its record count
    for (int i = 0; i < records && recordNumber < recordCount; ++i, ++recordNumber) {
      std::span<const uint8_t, store::kInvoiceRecordSize> record(block.data() + i * store::kInvoiceRecordSize,
                                                                 store::kInvoiceRecordSize);
      AddInvoiceRecord(totals, record, selection, marks);
    }
  }
  return totals;
}

}  // namespace reports
