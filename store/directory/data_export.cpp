#include "store/directory/data_export.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/console.h"
#include "platform/platform.h"
#include "store/records/record_files.h"
#include "store/records/record_keys.h"

namespace store {
namespace {

// The records read at a time, and the rows handed on once the buffer holds this much.
constexpr int32_t kRecordsPerPiece = 1024;
constexpr size_t kRowsPerWrite = size_t{256} << 10;

}  // namespace

int ExportRecords(CsvRecords kind, const std::function<bool(std::string_view)>& write) {
  const bool customers = kind == CsvRecords::kCustomers;
  const char* fileName = customers ? kCustomerFile : kInvoiceFile;
  const int recordLength = customers ? kCustomerRecordSize : kInvoiceRecordSize;
  // A last record cut short reads as a cleared one after its bytes, as the record scans read it.
  std::vector<uint8_t> blank;
  if (customers) {
    CustomerBytes bytes = EncodeCustomerRecord(BlankCustomerRecord());
    blank.assign(bytes.begin(), bytes.end());
  } else {
    InvoiceBytes bytes = EncodeInvoiceRecord(BlankInvoiceRecord());
    blank.assign(bytes.begin(), bytes.end());
  }
  const size_t nameAt = customers ? 12 : invoice_at::InvCustName;

  int handle = -1;
  int error = common::FileOpen(fileName, platform::Access::kRead, handle);
  if (error != 0) return error;
  const int64_t size = common::FileSize(handle);
  const auto count = static_cast<int32_t>((size + recordLength / 2) / recordLength);
  const auto length = static_cast<size_t>(recordLength);
  std::string rows = CsvColumnRow(kind);
  rows.reserve(kRowsPerWrite + 64 * 1024);
  std::vector<uint8_t> piece(static_cast<size_t>(kRecordsPerPiece) * length);
  bool writing = true;
  for (int32_t first = 1; first <= count && writing && error == 0; first += kRecordsPerPiece) {
    const int32_t records = std::min(kRecordsPerPiece, count - first + 1);
    const int64_t start = static_cast<int64_t>(first - 1) * recordLength;
    const auto wanted = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(records) * recordLength, size - start));
    error = common::SeekRecord(handle, recordLength, first);
    if (error != 0) break;
    uint32_t done = 0;
    common::BlockRead(handle, std::span<uint8_t>(piece.data(), wanted), done, error);
    if (error != 0) break;
    if (wanted % length != 0) {
      const size_t cut = wanted / length * length;
      std::copy(blank.begin() + static_cast<std::ptrdiff_t>(wanted - cut), blank.end(),
                piece.begin() + static_cast<std::ptrdiff_t>(wanted));
    }
    for (int32_t r = 0; r < records; ++r) {
      std::span<const uint8_t> record(piece.data() + static_cast<size_t>(r) * length, length);
      if (first + r == 1 &&
          IsHeaderName(std::string_view(reinterpret_cast<const char*>(record.data() + nameAt), 30))) {
        continue;
      }
      AppendCsvRow(kind, record, rows);
    }
    if (rows.size() >= kRowsPerWrite) {
      writing = write(rows);
      rows.clear();
    }
  }
  // Only read: the rows are all out (or the read failure is told) whatever the close gives.
  static_cast<void>(common::FileClose(handle));
  if (error != 0) return error;
  // The last piece: false only stops what follows, and nothing does; the writer keeps its failure.
  if (writing && !rows.empty()) static_cast<void>(write(rows));
  return 0;
}

}  // namespace store
