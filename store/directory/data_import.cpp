#include "store/directory/data_import.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <set>

#include "common/console.h"
#include "common/result.h"
#include "platform/platform.h"
#include "store/directory/data_setup.h"
#include "store/csv/record_csv.h"
#include "store/records/record_files.h"
#include "store/records/record_scan.h"
#include "store/directory/reindex.h"
#include "store/directory/new_data_files.h"
#include "store/directory/replace_files.h"

namespace store {
namespace {

constexpr const char* kNewCustomers = kNewCustomerFile;
constexpr const char* kNewInvoices = kNewInvoiceFile;

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

// What is on file already: the record count and the numbers of the live records.
struct OnFile {
  int32_t count = 0;
  std::set<int32_t> numbers;
};

// A record file that is not there holds nothing yet.
int ReadOnFile(OnFile& customers, OnFile& invoices) {
  int error = ForEachCustomerRecord(kCustomerFile, [&](int32_t r, const CustomerRecord& record) {
    customers.count = r;
    if (!IsErasedName(record.CustLastName) && !IsHeaderName(record.CustLastName)) {
      customers.numbers.insert(record.CustNumber);
    }
  });
  if (error != 0 && error != platform::kFileNotFound) return error;
  error = ForEachInvoiceRecord(kInvoiceFile, [&](int32_t r, const InvoiceRecord& record) {
    invoices.count = r;
    if (!IsErasedName(record.InvCustName) && !IsHeaderName(record.InvCustName)) {
      invoices.numbers.insert(record.InvNumber);
    }
  });
  if (error != 0 && error != platform::kFileNotFound) return error;
  return 0;
}

// The column of a column name in a CSV file's first row (0 when it is not there).
int ColumnOf(std::string_view text, const std::string& name) {
  std::string first(text.substr(0, text.find_first_of("\r\n")));
  int column = 1;
  size_t start = 0;
  while (true) {
    size_t comma = first.find(',', start);
    std::string field = first.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (field == name) return column;
    if (comma == std::string::npos) return 0;
    start = comma + 1;
    ++column;
  }
}

// Writes the new record file: a copy of the old one (or, when there is none, a header record)
// with the records added at the places of records count + 1 on.
template <typename Record, typename Encode, typename Header>
std::string WriteNewFile(const char* oldName, const char* newName, int32_t count, int recordLength,
                         const std::vector<Record>& added, Encode encode, Header header) {
  if (int error = common::FileDelete(newName); error != platform::kOk && error != platform::kFileNotFound) {
    return std::string("cannot remove ") + newName;
  }
  int handle = -1;
  int32_t next = count + 1;
  std::vector<uint8_t> bytes;
  if (count > 0) {
    if (common::FileCopy(oldName, newName) != 0) return std::string("cannot copy ") + oldName;
    if (common::FileOpen(newName, platform::Access::kReadWrite, handle) != 0) return std::string("cannot open ") + newName;
  } else {
    if (common::FileCreate(newName, 0, handle) != 0) return std::string("cannot create ") + newName;
    auto first = encode(header());
    bytes.insert(bytes.end(), first.begin(), first.end());
    next = 1;
  }
  for (const Record& record : added) {
    auto encoded = encode(record);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  // The records go after those on file, or nowhere: a write whose place was not reached is not made.
  uint32_t done = 0;
  int error = common::SeekRecord(handle, recordLength, next);
  if (error == 0) common::BlockWrite(handle, bytes, done, error);
  if (error == 0) error = common::FileFlush(handle);
  error = common::FirstError(error, common::FileClose(handle));
  if (error != 0) {
    // The write's failure is the one told; a new file that cannot be deleted here is a leftover
    // the next start removes.
    static_cast<void>(common::FileDelete(newName));
    return std::string("cannot write ") + newName;
  }
  return {};
}


}  // namespace

ImportResult ImportRecords(const ImportFile& customerFile, const ImportFile& invoiceFile) {
  ImportResult result;
  std::vector<CsvProblem> problems;
  ParsedRecords<CustomerRecord> customers;
  ParsedRecords<InvoiceRecord> invoices;
  std::string_view customerText = WithoutByteOrderMark(customerFile.text);
  std::string_view invoiceText = WithoutByteOrderMark(invoiceFile.text);
  if (!customerFile.name.empty()) customers = ParseCustomerCsv(customerFile.name, customerText, problems);
  if (!invoiceFile.name.empty()) invoices = ParseInvoiceCsv(invoiceFile.name, invoiceText, problems);

  OnFile customersOnFile, invoicesOnFile;
  if (int error = ReadOnFile(customersOnFile, invoicesOnFile); error != 0) {
    result.failure = "cannot read the record files (error " + std::to_string(error) + ")";
    return result;
  }

  // Numbers that must be new. An invoice's customer need not be on file: cash sales and invoices of
  // customers since removed are billed to numbers that no customer record holds.
  std::map<int32_t, int> customerLines;
  const int customerNumberColumn = ColumnOf(customerText, "CustNumber");
  for (size_t i = 0; i < customers.records.size(); ++i) {
    const CustomerRecord& record = customers.records[i];
    if (IsErasedName(record.CustLastName)) continue;
    int line = customers.lines[i];
    std::string number = std::to_string(record.CustNumber);
    if (customersOnFile.numbers.count(record.CustNumber) != 0) {
      problems.push_back({customerFile.name, line, customerNumberColumn, "CustNumber",
                          "the customer number " + number + " is on file already"});
    } else if (auto [at, added] = customerLines.emplace(record.CustNumber, line); !added) {
      problems.push_back({customerFile.name, line, customerNumberColumn, "CustNumber",
                          "the customer number " + number + " is on line " + std::to_string(at->second) + " too"});
    }
  }
  std::map<int32_t, int> invoiceLines;
  const int invoiceNumberColumn = ColumnOf(invoiceText, "InvNumber");
  for (size_t i = 0; i < invoices.records.size(); ++i) {
    const InvoiceRecord& record = invoices.records[i];
    if (IsErasedName(record.InvCustName)) continue;
    int line = invoices.lines[i];
    std::string number = std::to_string(record.InvNumber);
    if (invoicesOnFile.numbers.count(record.InvNumber) != 0) {
      problems.push_back({invoiceFile.name, line, invoiceNumberColumn, "InvNumber",
                          "the invoice number " + number + " is on file already"});
    } else if (auto [at, added] = invoiceLines.emplace(record.InvNumber, line); !added) {
      problems.push_back({invoiceFile.name, line, invoiceNumberColumn, "InvNumber",
                          "the invoice number " + number + " is on line " + std::to_string(at->second) + " too"});
    }
  }
  if (!problems.empty()) {
    auto place = [&](const CsvProblem& p) {
      return std::tuple(p.file == customerFile.name ? 0 : 1, p.line, p.column);
    };
    std::stable_sort(problems.begin(), problems.end(),
                     [&](const CsvProblem& a, const CsvProblem& b) { return place(a) < place(b); });
    for (const CsvProblem& problem : problems) result.problems.push_back(DescribeProblem(problem));
    return result;
  }

  // Write: new record files beside the old, the indexes from them, then both into place.
  std::string failure = WriteNewFile(kCustomerFile, kNewCustomers, customersOnFile.count, kCustomerRecordSize,
                                     customers.records, EncodeCustomerRecord, HeaderCustomerRecord);
  if (failure.empty()) {
    failure = WriteNewFile(kInvoiceFile, kNewInvoices, invoicesOnFile.count, kInvoiceRecordSize, invoices.records,
                           EncodeInvoiceRecord, HeaderInvoiceRecord);
  }
  if (failure.empty()) failure = PutNewDataFilesInPlace();
  std::vector<FileMove> left;
  if (!failure.empty()) {
    // New files that a standing list names are the next start's to put in place.
    if (ReadReplacementList(left) == ReplacementList::kNone) {
      common::FileDelete(kNewCustomers);
      common::FileDelete(kNewInvoices);
    }
    result.failure = failure;
    return result;
  }
  result.done = true;
  result.customersAdded = static_cast<int>(customers.records.size());
  result.invoicesAdded = static_cast<int>(invoices.records.size());
  return result;
}

}  // namespace store
