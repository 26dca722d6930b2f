#include "store/directory/invoice_key_scan.h"

#include <algorithm>
#include <vector>

#include "common/console.h"
#include "common/result.h"
#include "platform/platform.h"
#include "store/records/record_bytes.h"

namespace store {
namespace {

// About 4 MB of the file at a time: where the host maps files, the window mapped for one read.
constexpr int32_t kRecordsPerWindow = 5200;
// The fields the keys are made of lie in the first 48 bytes of a record (InvNumber to InvPaidDate).
constexpr size_t kKeyFieldsWidth = invoice_at::InvPaidDate + 4;

void Decode(const uint8_t* fields, InvoiceRecord& record) {
  record_bytes::Reader in(std::span<const uint8_t>(fields, kKeyFieldsWidth));
  record.InvNumber = in.Int32(invoice_at::InvNumber);
  record.InvCustNumber = in.Int32(invoice_at::InvCustNumber);
  record.InvCustName.assign(reinterpret_cast<const char*>(fields + invoice_at::InvCustName), kInvCustNameWidth);
  record.InvDate = in.Int32(invoice_at::InvDate);
  record.InvPaidDate = in.Int32(invoice_at::InvPaidDate);
}

}  // namespace

int ForEachInvoiceKeyFields(std::string_view fileName, const std::function<void(int32_t, const InvoiceRecord&)>& visit) {
  int handle = -1;
  int error = common::FileOpen(fileName, platform::Access::kRead, handle);
  if (error != 0) return error;
  platform::Platform& host = platform::Current();
  int64_t size = common::FileSize(handle);
  auto count = static_cast<int32_t>((size + kInvoiceRecordSize / 2) / kInvoiceRecordSize);
  auto whole = static_cast<int32_t>(size / kInvoiceRecordSize);
  InvoiceRecord record = BlankInvoiceRecord();
  // Room for the window's fields, or for the file's records when they are fewer: filled by each
  // read before it is decoded.
  std::vector<uint8_t> fields(static_cast<size_t>(std::min(kRecordsPerWindow, whole)) * kKeyFieldsWidth);
  for (int32_t first = 1; first <= whole; first += kRecordsPerWindow) {
    int32_t records = std::min(kRecordsPerWindow, whole - first + 1);
    uint32_t done = 0;
    int readError = host.FileReadFields(handle, static_cast<uint32_t>(first - 1) * kInvoiceRecordSize,
                                        kInvoiceRecordSize, static_cast<uint32_t>(records), 0, kKeyFieldsWidth,
                                        fields, done);
    if (readError == 0 && done < static_cast<uint32_t>(records)) readError = platform::kShortTransfer;
    if (readError != 0) return common::FirstError(readError, common::FileClose(handle));
    for (int32_t r = 0; r < records; ++r) {
      Decode(fields.data() + static_cast<size_t>(r) * kKeyFieldsWidth, record);
      visit(first + r, record);
    }
  }
  if (count > whole) {
    // A last record cut short: the rest of it as a cleared record has it.
    InvoiceBytes bytes = EncodeInvoiceRecord(BlankInvoiceRecord());
    auto held = static_cast<size_t>(size - static_cast<int64_t>(whole) * kInvoiceRecordSize);
    uint32_t done = 0;
    int readError = host.FileReadAt(handle, static_cast<uint32_t>(whole) * kInvoiceRecordSize,
                                    std::span<uint8_t>(bytes.data(), held), done);
    if (readError == 0 && done < held) readError = platform::kShortTransfer;
    if (readError != 0) return common::FirstError(readError, common::FileClose(handle));
    Decode(bytes.data(), record);
    visit(count, record);
  }
  return common::FileClose(handle);
}

}  // namespace store
