#include "reports/functions/income_summary.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/settings.h"
#include "store/records/invoice_record.h"
#include "store/records/record_bytes.h"
#include "store/records/record_keys.h"

namespace reports {
namespace {

// The fields of an invoice record that the summary reads, straight from the block of records.
namespace at = store::invoice_at;

// The file is read in pieces of whole blocks, from one block at first to this many (385,920
// bytes), so that a small file takes one small read and a large one few large reads, each small
// enough that its records are still in the processor's cache when they are added.
constexpr int kBlocksPerPiece = 32;

// Records in the bytes read: the bytes / 804, rounded, so that a last record cut short after at
// least half its bytes still counts.
int RecordsIn(uint32_t bytes) {
  return static_cast<int>((2 * static_cast<uint64_t>(bytes) + store::kInvoiceRecordSize) /
                          (2 * static_cast<uint64_t>(store::kInvoiceRecordSize)));
}

}  // namespace

TaxMarks TaxMarksOf(const std::array<std::string, 13>& taxableTable) {
  TaxMarks marks{};
  for (size_t k = 1; k <= 12; ++k) {
    if (common::SettingIs(taxableTable[k], "YES")) marks[k] = TaxMark::kTaxable;
    else if (common::SettingIs(taxableTable[k], "NO")) marks[k] = TaxMark::kNotTaxable;
  }
  return marks;
}

namespace {

// The sums of the records added since they were last put into the totals: plain numbers of the
// scan's own, which the adding of a record keeps in registers (the record's bytes can never be
// one of them).
struct Sums {
  std::array<int64_t, 12> category{};  // categories 1-12
  int64_t tax = 0, gross = 0, invoices = 0;
  int64_t paidInvoices = 0, amountPaid = 0, taxCollected = 0;
  int64_t unpaidInvoices = 0, amountUnpaid = 0, taxUncollected = 0;
  int64_t taxableIncome = 0, taxExemptIncome = 0, erased = 0;

  void AddTo(IncomeTotals& totals) const {
    for (size_t k = 0; k < 12; ++k) totals.category[k + 1] += category[k];
    totals.tax += tax;
    totals.gross += gross;
    totals.invoices += invoices;
    totals.paidInvoices += paidInvoices;
    totals.amountPaid += amountPaid;
    totals.taxCollected += taxCollected;
    totals.unpaidInvoices += unpaidInvoices;
    totals.amountUnpaid += amountUnpaid;
    totals.taxUncollected += taxUncollected;
    totals.taxableIncome += taxableIncome;
    totals.taxExemptIncome += taxExemptIncome;
    totals.erased += erased;
  }
};

// The first eight bytes of the two markers, as the same load of a record's bytes reads them.
constexpr uint64_t StartOf(std::string_view marker) {
  std::array<char, 8> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = marker[i];
  return std::bit_cast<uint64_t>(bytes);
}
constexpr uint64_t kHeaderStart = StartOf(store::kHeaderMarker);
constexpr uint64_t kErasedStart = StartOf(store::kErasedMarker);

// customerName: choice 3's, InvCustName of the last record of the customer.
inline void AddRecord(Sums& sums, std::string& customerName, std::span<const uint8_t, store::kInvoiceRecordSize> record,
                      const IncomeSelection& selection, const TaxMarks& marks) {
  const store::record_bytes::Reader in(record);
  const std::string_view name(reinterpret_cast<const char*>(record.data() + at::InvCustName), store::kInvCustNameWidth);
  // The markers are told by their first eight bytes before they are compared: one test, which
  // all but the marked records pass at once.
  uint64_t first = 0;
  std::memcpy(&first, name.data(), sizeof first);
  if (first == kHeaderStart || first == kErasedStart) {
    if (store::IsHeaderName(name)) return;
    if (store::IsErasedName(name)) {
      ++sums.erased;
      return;
    }
  }
  if (selection.choice == 2 && in.Int16(at::InvEmployee) != selection.number) return;
  if (selection.choice == 3) {
    if (in.Int32(at::InvCustNumber) != selection.number) return;
    customerName = common::RightTrim(name);
  }
  const bool unpaid = in.Int32(at::InvPaidDate) == store::kNoDate;
  if (selection.choice == 4) {
    if (!unpaid) return;
  } else if (!selection.allDates) {
    const int32_t date = in.Int32(at::InvDate);
    if (date < selection.startDate || date > selection.endDate) return;
  }

  const int64_t tax = in.Int32(at::InvTax);
  const int64_t total = in.Int32(at::InvTotal);
  const bool taxed = in.Float(at::InvTaxRate) != 0.0f;

  int64_t all = 0, taxable = 0, notTaxable = 0;
  auto addCategory = [&](size_t k, int64_t amount) {
    sums.category[k - 1] += amount;
    all += amount;
    taxable += marks[k] == TaxMark::kTaxable ? amount : 0;
    notTaxable += marks[k] == TaxMark::kNotTaxable ? amount : 0;
  };
  for (size_t k = 1; k <= 10; ++k) addCategory(k, in.Int32(at::InvCatTotal + 4 * (k - 1)));
  addCategory(11, in.Int32(at::InvCat11Total));
  addCategory(12, in.Int32(at::InvCat12Total));
  // Added without a branch for each invoice: whether it is taxed or paid changes from one to the
  // next at random.
  sums.taxableIncome += taxed ? taxable : 0;
  sums.taxExemptIncome += taxed ? notTaxable : all;  // every amount of an untaxed invoice
  sums.tax += tax;
  sums.gross += total;
  ++sums.invoices;
  sums.unpaidInvoices += unpaid ? 1 : 0;
  sums.amountUnpaid += unpaid ? total : 0;
  sums.taxUncollected += unpaid ? tax : 0;
  sums.paidInvoices += unpaid ? 0 : 1;
  sums.amountPaid += unpaid ? 0 : total;
  sums.taxCollected += unpaid ? 0 : tax;
}

}  // namespace

void AddInvoiceRecord(IncomeTotals& totals, std::span<const uint8_t, store::kInvoiceRecordSize> record,
                      const IncomeSelection& selection, const TaxMarks& marks) {
  Sums sums;
  AddRecord(sums, totals.customerName, record, selection, marks);
  sums.AddTo(totals);
}

IncomeTotals ScanInvoiceFile(int handle, int32_t recordCount, const IncomeSelection& selection, const TaxMarks& marks) {
  IncomeTotals totals;
  totals.records = recordCount;
  // The pieces are read to the start of a memory page, where the host copies them fastest.
  constexpr size_t kPage = 4096;
  const size_t pieceBytes = static_cast<size_t>(kBlocksPerPiece) * kInvoiceBlockBytes;
  std::vector<uint8_t> room(pieceBytes + kPage);
  const size_t skip = (kPage - reinterpret_cast<uintptr_t>(room.data()) % kPage) % kPage;
  std::span<uint8_t> piece(room.data() + skip, pieceBytes);
  int32_t recordNumber = 0;
  int blocks = 1;
  if (recordCount > 0 && common::FileSeek(handle, 1) != 0) {
    totals.readFailed = true;
    return totals;
  }
  while (recordNumber < recordCount) {
    // Whole blocks, no more than the records left need.
    const int64_t left = static_cast<int64_t>(recordCount - recordNumber) * store::kInvoiceRecordSize;
    const auto wanted = static_cast<size_t>(
        std::min<int64_t>(static_cast<int64_t>(blocks) * kInvoiceBlockBytes,
                          (left + kInvoiceBlockBytes - 1) / kInvoiceBlockBytes * kInvoiceBlockBytes));
    std::span<uint8_t> bytes(piece.data(), wanted);
    uint32_t done = 0;
    int error = 0;
    common::BlockRead(handle, bytes, done, error);
    if (error != 0 && error != -1) {  // -1 is the short read at the end of the file
      totals.readFailed = true;
      break;
    }
    done = std::min<uint32_t>(done, static_cast<uint32_t>(wanted));
    // A record cut short reads as zeros after its bytes, never as what the last piece left.
    const int records = RecordsIn(done);
    std::fill(piece.begin() + done,
              piece.begin() + std::max<std::ptrdiff_t>(done, static_cast<std::ptrdiff_t>(records) * store::kInvoiceRecordSize),
              uint8_t{0});
    if (records == 0) break;  // the file ended before its record count
    // The piece in the summary's steps of one block of 15 records.
    Sums sums;
    for (int first = 0; first < records && recordNumber < recordCount; first += kRecordsPerBlock) {
      const int last = std::min(records, first + kRecordsPerBlock);
      for (int i = first; i < last && recordNumber < recordCount; ++i, ++recordNumber) {
        std::span<const uint8_t, store::kInvoiceRecordSize> record(piece.data() + i * store::kInvoiceRecordSize,
                                                                   store::kInvoiceRecordSize);
        AddRecord(sums, totals.customerName, record, selection, marks);
      }
    }
    sums.AddTo(totals);
    if (done < wanted) break;  // the end of the file
    blocks = std::min(blocks * 2, kBlocksPerPiece);
  }
  return totals;
}

}  // namespace reports
