// Fuzz target: a damaged save journal INVOICE.SVJ beside record files and their indexes, as the
// next start meets it: kvdata check's line about it, the play that finishes or undoes the last
// save, and the data check afterwards. Input: the customer file's length (2 bytes, little-endian)
// and bytes, the invoice file's length and bytes, then the journal's bytes. In every entry it finds
// by their length fields the target writes the check of the record files' header records and the
// entry's check sum, so that changed bytes reach the play.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/batch_platform.h"
#include "store/billing/save_journal.h"
#include "store/billing/save_recovery.h"
#include "store/directory/data_check.h"
#include "store/directory/reindex.h"
#include "store/records/record_files.h"
#include "tests/fuzz/fuzz_directory.h"

namespace {

uint32_t Get32(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t HeaderCheck(std::span<const uint8_t> file, size_t recordLength) {
  return file.size() < recordLength ? 0 : store::RecordCheck(file.first(recordLength));
}

// Where the invoice and customer record changes of an entry of the older layout keep the check of
// their header record; in the current layout, where its first record change does.
constexpr size_t kInvoiceHeaderCheck = 16 + 20;
constexpr size_t kCustomerHeaderCheck = 1652 + 20;
constexpr size_t kFirstChangeHeaderCheck = 32 + 20;

void WriteChecks(std::vector<uint8_t>& journal, std::span<const uint8_t> customers, std::span<const uint8_t> invoices) {
  size_t at = 0;
  while (at + 16 <= journal.size()) {
    const size_t length = Get32(journal, at + 8);
    if (length < 16 || length > journal.size() - at) return;
    if (journal[at + 3] == '2') {
      // The current layout: the first record change's file decides which header it checks.
      if (length >= kFirstChangeHeaderCheck + 4) {
        const bool invoice = journal[at + 32] == 'I';
        Put32(journal, at + kFirstChangeHeaderCheck,
              invoice ? HeaderCheck(invoices, store::kInvoiceRecordSize)
                      : HeaderCheck(customers, store::kCustomerRecordSize));
      }
      Put32(journal, at + 12, store::ChangeEntryCheck(std::span<const uint8_t>(journal).subspan(at + 16, length - 16)));
      at += length;
      continue;
    }
    if (length >= kCustomerHeaderCheck + 4) {
      Put32(journal, at + kInvoiceHeaderCheck, HeaderCheck(invoices, store::kInvoiceRecordSize));
      Put32(journal, at + kCustomerHeaderCheck, HeaderCheck(customers, store::kCustomerRecordSize));
    }
    Put32(journal, at + 12, store::RecordCheck(std::span<const uint8_t>(journal).subspan(at + 16, length - 16)));
    at += length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Parts parts(data, size);
  const std::span<const uint8_t> customers = parts.Next();
  const std::span<const uint8_t> invoices = parts.Next();
  fuzz::MemoryDirectory directory;
  testing_support::MemoryDisk& disk = directory.disk();
  disk.Put(store::kCustomerFile, customers);
  disk.Put(store::kInvoiceFile, invoices);
  std::vector<uint8_t> journal(parts.Rest().begin(), parts.Rest().end());
  WriteChecks(journal, customers, invoices);

  testing_support::MemoryFiles<platform::BatchPlatform> batch(disk, std::string());
  platform::ProgramScope scope(batch);
  store::RebuildIndexFiles();
  disk.Put(store::kSaveJournalFile, journal);
  store::LeftoverSaveJournal();
  store::RecoverInterruptedSave();
  store::CheckDataFiles();
  return 0;
}
