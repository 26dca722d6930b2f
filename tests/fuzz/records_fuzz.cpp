// Fuzz target: damaged record files CUSTOMER.REC and INVOICE.REC, as the programs and kvdata meet
// them: the index rebuild from the records, the open with the five indexes, every record read
// into its text view and its keys, the look-up by number, a walk of the receivables, the data
// check, and the CSV forms of the export. Input: one byte choosing the date format of the text
// views, the customer file's length (2 bytes, little-endian) and bytes, then the invoice file's
// bytes.
#include <cstdint>
#include <string>

#include "common/program_state.h"
#include "platform/batch_platform.h"
#include "store/csv/record_csv.h"
#include "store/directory/data_check.h"
#include "store/directory/reindex.h"
#include "store/records/record_files.h"
#include "store/records/record_keys.h"
#include "store/records/record_scan.h"
#include "tests/fuzz/fuzz_directory.h"

namespace {

// Enough records to reach every kind of record, few enough to keep each run short.
constexpr int32_t kRecordsRead = 40;

void ReadEveryRecord() {
  store::ResetStoreState();
  if (store::OpenCustomerFiles()) {
    int32_t count = store::CustomerRecordCount();
    for (int32_t n = 1; n <= count && n <= kRecordsRead; ++n) {
      store::CustomerRecNo = n;
      store::LoadCustomerFields();
      store::KeysOfCustomer(store::CustomerBuffer);
      store::NumberKey = store::NumberKeyOf(store::CustomerBuffer.CustNumber);
      store::FindCustomerByNumber();
    }
  }
  if (store::OpenInvoiceFiles()) {
    int32_t count = store::InvoiceRecordCount();
    for (int32_t n = 1; n <= count && n <= kRecordsRead; ++n) {
      store::InvoiceRecNo = n;
      store::LoadInvoiceFields();
      store::MakeInvoiceKeys();
      store::KeysOfInvoice(store::InvoiceBuffer, n);
    }
    // The receivables in key order, as the unpaid search walks them.
    store::NameKey = std::string(store::kNameKeyLength, ' ');
    store::FileStatus = store::IndexFind(store::AccRecIndex, store::NameKey, store::InvoiceRecNo);
    for (int step = 0; step < kRecordsRead; ++step) {
      store::FileStatus = store::IndexNext(store::AccRecIndex, store::NameKey, store::InvoiceRecNo);
      if (store::FileStatus != 0) break;
      store::LoadInvoiceFields();
      store::NumberKey = store::NumberKeyOf(store::InvoiceBuffer.InvCustNumber);
      store::FindCustomerByNumber();
    }
  }
  store::CloseDataFiles();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Parts parts(data, size);
  static const char* const kDateFormats[] = {"MM/DD/YY", "DD/MM/YY", "YY/MM/DD"};
  const char* dateFormat = kDateFormats[parts.Byte() % 3];
  fuzz::MemoryDirectory directory;
  testing_support::MemoryDisk& disk = directory.disk();
  disk.Put(store::kCustomerFile, parts.Next());
  disk.Put(store::kInvoiceFile, parts.Rest());

  testing_support::MemoryFiles<platform::BatchPlatform> batch(disk, std::string());
  platform::ProgramScope scope(batch);
  common::DateFormat = dateFormat;
  store::RebuildIndexFiles();
  ReadEveryRecord();
  store::CheckDataFiles();
  // The export reads every record; the CSV forms of the first of them reach every form a field
  // can take, as the reads above do.
  store::ForEachCustomerRecord(store::kCustomerFile, [](int32_t n, const store::CustomerRecord& record) {
    if (n <= kRecordsRead) store::CustomerCsvFields(record);
  });
  store::ForEachInvoiceRecord(store::kInvoiceFile, [](int32_t n, const store::InvoiceRecord& record) {
    if (n <= kRecordsRead) store::InvoiceCsvFields(record);
  });
  return 0;
}
