// Fuzz target: the CSV files of kvdata import, split into rows, read as customer and invoice
// records (whose CSV forms must read back as the same records), and imported into a data
// directory that holds only its header records. Input: the customer file's length (2 bytes,
// little-endian) and text, then the invoice file's text.
#include <stdlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/batch_platform.h"
#include "store/csv/csv.h"
#include "store/csv/record_csv.h"
#include "store/directory/data_import.h"
#include "store/directory/data_setup.h"
#include "store/directory/reindex.h"
#include "store/records/record_files.h"
#include "tests/fuzz/fuzz_directory.h"

namespace {

std::string TextOf(std::span<const uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// The records' CSV forms under their column row, as kvdata export writes them.
template <typename Record, typename Fields>
std::string CsvOf(const std::vector<Record>& records, const std::vector<std::string>& columns, Fields fields) {
  std::string text = store::CsvLine(columns);
  for (const Record& record : records) text += store::CsvLine(fields(record));
  return text;
}

// Records read from a CSV text without a fault are read back the same from their CSV forms.
template <typename Record, typename Parse, typename Fields, typename Encode>
void CheckReadBack(const std::string& text, const std::vector<std::string>& columns, Parse parse, Fields fields,
                   Encode encode) {
  std::vector<store::CsvProblem> problems;
  store::ParsedRecords<Record> read = parse("IN.CSV", text, problems);
  for (const store::CsvProblem& problem : problems) store::DescribeProblem(problem);
  if (!problems.empty()) return;
  std::vector<store::CsvProblem> again;
  store::ParsedRecords<Record> back = parse("BACK.CSV", CsvOf(read.records, columns, fields), again);
  if (!again.empty() || back.records.size() != read.records.size()) abort();
  for (size_t i = 0; i < read.records.size(); ++i) {
    if (encode(back.records[i]) != encode(read.records[i])) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Parts parts(data, size);
  const std::string customers = TextOf(parts.Next());
  const std::string invoices = TextOf(parts.Rest());
  // The rows are split by the record forms' reads below (and the import's), each a ParseCsv.

  fuzz::MemoryDirectory directory;
  testing_support::MemoryDisk& disk = directory.disk();
  testing_support::MemoryFiles<platform::BatchPlatform> batch(disk, std::string());
  platform::ProgramScope scope(batch);
  CheckReadBack<store::CustomerRecord>(customers, store::CustomerCsvColumns(), store::ParseCustomerCsv,
                                       store::CustomerCsvFields, store::EncodeCustomerRecord);
  CheckReadBack<store::InvoiceRecord>(invoices, store::InvoiceCsvColumns(), store::ParseInvoiceCsv,
                                      store::InvoiceCsvFields, store::EncodeInvoiceRecord);

  // A data directory of header records only, then the import.
  if (!store::CreateMissingRecordFiles().done || !store::BuildMissingIndexFiles().done) abort();
  store::ImportRecords(store::ImportText("CUSTOMER.CSV", customers), store::ImportText("INVOICE.CSV", invoices));
  return 0;
}
