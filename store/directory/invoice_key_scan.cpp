#include "store/directory/invoice_key_scan.h"

#include <algorithm>
#include <vector>

#include "common/console.h"
#include "platform/platform.h"
#include "store/records/record_bytes.h"

namespace store {
namespace {

constexpr int32_t kRecordsPerBlock = 160;  // 128 KB: the block stays in the processor's cache

}  // namespace

int ForEachInvoiceKeyFields(std::string_view fileName, const std::function<void(int32_t, const InvoiceRecord&)>& visit) {
  int handle = -1;
  int error = common::FileOpen(fileName, 0, 0, handle);
  if (error != 0) return error;
  int64_t size = common::FileSize(handle);
  auto count = static_cast<int32_t>((size + kInvoiceRecordSize / 2) / kInvoiceRecordSize);
  InvoiceBytes blank = EncodeInvoiceRecord(BlankInvoiceRecord());
  InvoiceRecord record = BlankInvoiceRecord();
  std::vector<uint8_t> block(static_cast<size_t>(kRecordsPerBlock) * kInvoiceRecordSize);
  for (int32_t first = 1; first <= count; first += kRecordsPerBlock) {
    int32_t records = std::min(kRecordsPerBlock, count - first + 1);
    int64_t start = static_cast<int64_t>(first - 1) * kInvoiceRecordSize;
    auto wanted = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(records) * kInvoiceRecordSize, size - start));
    uint32_t done = 0;
    int readError = platform::Current().FileReadAt(handle, static_cast<uint32_t>(start),
                                                   std::span<uint8_t>(block.data(), wanted), done);
    if (readError == 0 && done < wanted) readError = platform::kShortTransfer;
    if (readError != 0) {
      common::FileClose(handle);
      return readError;
    }
    // A last record cut short: the rest of it as a cleared record has it.
    for (size_t at = wanted; at < static_cast<size_t>(records) * kInvoiceRecordSize; ++at) {
      block[at] = blank[at % kInvoiceRecordSize];
    }
    for (int32_t r = 0; r < records; ++r) {
      record_bytes::Reader in(std::span<const uint8_t>(block.data() + static_cast<size_t>(r) * kInvoiceRecordSize,
                                                       kInvoiceRecordSize));
      record.InvNumber = in.Int32(invoice_at::InvNumber);
      record.InvCustNumber = in.Int32(invoice_at::InvCustNumber);
      record.InvCustName.assign(
          reinterpret_cast<const char*>(block.data() + static_cast<size_t>(r) * kInvoiceRecordSize + invoice_at::InvCustName),
          kInvCustNameWidth);
      record.InvDate = in.Int32(invoice_at::InvDate);
      record.InvPaidDate = in.Int32(invoice_at::InvPaidDate);
      visit(first + r, record);
    }
  }
  common::FileClose(handle);
  return 0;
}

}  // namespace store
