/*
 * Walks a record file front to back in blocks and hands each record, decoded, to a callback. The
 * customer and invoice scans pass their record size and an encoded blank record to ForEachRecord,
 * which opens its own handle, reads and closes it. An error ends the walk and comes back as the
 * return value.
 */
#include "store/records/record_scan.h"

#include <algorithm>
#include <vector>

#include "common/console.h"
#include "common/result.h"

namespace store {
namespace {

constexpr int32_t kRecordsPerBlock = 64;

// Calls visit(number, bytes of one record) for every record of the file.
int ForEachRecord(std::string_view fileName, int recordLength, std::span<const uint8_t> blankRecord,
                  const std::function<void(int32_t, std::span<const uint8_t>)>& visit) {
  int handle = -1;
  int error = common::FileOpen(fileName, platform::Access::kRead, handle);
  if (error != 0) return error;
  int64_t size = common::FileSize(handle);
  // Half a record or more at the end counts as a record: with 268-byte records, 1,206 bytes give
  // (1206 + 134) / 268 = 5, and 1,205 bytes give 4. RecordCountOfFile must round the same way.
  auto count = static_cast<int32_t>((size + recordLength / 2) / recordLength);
  std::vector<uint8_t> block;
  auto length = static_cast<size_t>(recordLength);
  for (int32_t first = 1; first <= count; first += kRecordsPerBlock) {
    int32_t records = std::min(kRecordsPerBlock, count - first + 1);
    int64_t start = static_cast<int64_t>(first - 1) * recordLength;
    // Limited to the bytes left, so that a last record cut short asks for no more than the file
    // holds: 1,206 bytes, not 5 * 268 = 1,340.
    auto wanted = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(records) * recordLength, size - start));
    block.assign(static_cast<size_t>(records) * length, 0);
    for (int32_t r = 0; r < records; ++r) {
      // The read goes over these blank records, so what it does not reach decodes as blank fields.
      std::copy(blankRecord.begin(), blankRecord.end(), block.begin() + static_cast<std::ptrdiff_t>(r) * recordLength);
    }
    // A block whose place cannot be reached is not read: it would be other records.
    uint32_t done = 0;
    int readError = common::SeekRecord(handle, recordLength, first);
    if (readError == 0) common::BlockRead(handle, std::span<uint8_t>(block.data(), wanted), done, readError);
    if (readError != 0) return common::FirstError(readError, common::FileClose(handle));
    for (int32_t r = 0; r < records; ++r) {
      visit(first + r, std::span<const uint8_t>(block.data() + static_cast<size_t>(r) * length, length));
    }
  }
  return common::FileClose(handle);
}

}  // namespace

int32_t RecordCountOfFile(std::string_view fileName, int recordLength) {
  int handle = -1;
  if (common::FileOpen(fileName, platform::Access::kRead, handle) != 0) return 0;
  int64_t size = common::FileSize(handle);
  if (common::FileClose(handle) != 0) return 0;
  return static_cast<int32_t>((size + recordLength / 2) / recordLength);
}

int ForEachCustomerRecord(std::string_view fileName, const std::function<void(int32_t, const CustomerRecord&)>& visit) {
  CustomerBytes blank = EncodeCustomerRecord(BlankCustomerRecord());
  return ForEachRecord(fileName, kCustomerRecordSize, blank, [&](int32_t number, std::span<const uint8_t> bytes) {
    visit(number, DecodeCustomerRecord(bytes.first<kCustomerRecordSize>()));
  });
}

int ForEachInvoiceRecord(std::string_view fileName, const std::function<void(int32_t, const InvoiceRecord&)>& visit) {
  InvoiceBytes blank = EncodeInvoiceRecord(BlankInvoiceRecord());
  InvoiceRecord record;  // decoded into again for each record
  return ForEachRecord(fileName, kInvoiceRecordSize, blank, [&](int32_t number, std::span<const uint8_t> bytes) {
    // The visitor gets a reference to this one record, so it must copy what it wants to keep.
    DecodeInvoiceRecord(bytes.first<kInvoiceRecordSize>(), record);
    visit(number, record);
  });
}

}  // namespace store
