#include "store/directory/data_import.h"

#include <algorithm>
#include <cstring>

#include "common/console.h"
#include "platform/platform.h"
#include "store/csv/record_csv.h"
#include "store/csv/record_csv_rows.h"
#include "store/records/record_limits.h"
#include "store/directory/data_setup.h"
#include "store/directory/invoice_key_scan.h"
#include "store/directory/new_data_files.h"
#include "store/directory/new_record_file.h"
#include "store/directory/replace_files.h"
#include "store/records/record_bytes.h"
#include "store/records/record_files.h"
#include "store/records/record_keys.h"
#include "store/records/record_scan.h"

namespace store {
namespace {

// The bytes of the old file copied at a time.
constexpr size_t kCopyPiece = size_t{1} << 20;

// One kind of record being imported: its file, its CSV and what the checks keep of it.
struct Kind {
  CsvRecords records;
  const char* file;     // CUSTOMER.REC
  const char* newFile;  // CUSTOMER.NEW
  size_t length;        // of a record
  int32_t mostRecords;
  const char* numberColumn;  // CustNumber
  const char* what;          // "customer"
  const ImportFile* csv;
  // On file: the record count and the numbers of the live records, sorted.
  int32_t count = 0;
  std::vector<int32_t> numbers;
  // Of the CSV: the rows read, and a digest of their numbers in turn, which the second reading
  // must find again (a file changed in between is not written); the numbers of its live records
  // with their lines, and the column of the number.
  int64_t rows = 0;
  uint64_t digest = 0;
  struct NumberAt {
    int32_t number;
    int32_t line;
  };
  std::vector<NumberAt> csvNumbers;
  int numberAt = 0;
};

// The number of a record and whether it is a live one (erased records take no number).
bool LiveNumber(const Kind& kind, std::span<const uint8_t> record, int32_t& number) {
  size_t nameAt = kind.records == CsvRecords::kCustomers ? 12 : invoice_at::InvCustName;
  std::string_view name(reinterpret_cast<const char*>(record.data() + nameAt), 30);
  number = record_bytes::Reader(record).Int32(0);  // CustNumber, InvNumber
  return !IsErasedName(name) && !IsHeaderName(name);
}

uint64_t Digest(uint64_t digest, int32_t number) {
  // FNV-1a over the four bytes of each number.
  auto value = static_cast<uint32_t>(number);
  for (int b = 0; b < 4; ++b) digest = (digest ^ ((value >> (8 * b)) & 0xFF)) * 0x100000001B3ull;
  return digest;
}

// What is on file already. A record file that is not there holds nothing yet.
int ReadOnFile(Kind& customers, Kind& invoices) {
  int error = ForEachCustomerRecord(kCustomerFile, [&](int32_t r, const CustomerRecord& record) {
    customers.count = r;
    if (!IsErasedName(record.CustLastName) && !IsHeaderName(record.CustLastName)) {
      customers.numbers.push_back(record.CustNumber);
    }
  });
  if (error != 0 && error != platform::kFileNotFound) return error;
  error = ForEachInvoiceKeyFields(kInvoiceFile, [&](int32_t r, const InvoiceRecord& record) {
    invoices.count = r;
    if (!IsErasedName(record.InvCustName) && !IsHeaderName(record.InvCustName)) {
      invoices.numbers.push_back(record.InvNumber);
    }
  });
  if (error != 0 && error != platform::kFileNotFound) return error;
  std::sort(customers.numbers.begin(), customers.numbers.end());
  std::sort(invoices.numbers.begin(), invoices.numbers.end());
  return 0;
}

std::string Thousands(int64_t value) {
  std::string digits = std::to_string(value);
  for (auto at = static_cast<int64_t>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

std::string LimitFailure(const Kind& kind) {
  return std::string(kind.file) + " would hold more than " + Thousands(kind.mostRecords) +
         " records, the most a record file of the suite holds (2 GB); it holds " + Thousands(kind.count) +
         ", so at most " + Thousands(std::max<int64_t>(0, kind.mostRecords - std::max(kind.count, 1))) + " " +
         kind.what + "s can be added";
}

// The first reading of one CSV file: every row checked, the numbers kept with their lines, then
// those that are on file already or come twice told. Empty, or what stopped the check.
std::string CheckRows(Kind& kind, CsvProblems& problems) {
  std::unique_ptr<TextSource> source = kind.csv->open();
  if (!source) return "cannot read " + kind.csv->name;
  RecordCsvRows reader(kind.records, kind.csv->name, *source, problems, RecordCsvRows::Threads());
  const int64_t room = int64_t{kind.mostRecords} - std::max(kind.count, 1);
  std::string stopped;
  reader.ForEachBatch([&](const RecordBatch& batch) {
    for (size_t row = 0; row < batch.rows; ++row) {
      if (++kind.rows > room) {
        stopped = LimitFailure(kind);
        return false;
      }
      int32_t number = 0;
      if (LiveNumber(kind, batch.Record(row), number)) kind.csvNumbers.push_back({number, batch.lines[row]});
      kind.digest = Digest(kind.digest, number);
    }
    return true;
  });
  if (!stopped.empty()) return stopped;
  if (reader.readFailed()) return "cannot read " + kind.csv->name + " to its end";
  kind.numberAt = reader.ColumnOf(kind.numberColumn);
  return {};
}

// The numbers that must be new: not on file, and not on an earlier row of the file.
void CheckNumbers(Kind& kind, CsvProblems& problems) {
  std::vector<Kind::NumberAt>& numbers = kind.csvNumbers;
  // In the order of their rows among those of one number.
  std::sort(numbers.begin(), numbers.end(), [](const Kind::NumberAt& a, const Kind::NumberAt& b) {
    return a.number != b.number ? a.number < b.number : a.line < b.line;
  });
  size_t first = 0;  // the first row of the number at hand
  for (size_t i = 0; i < numbers.size(); ++i) {
    const Kind::NumberAt& at = numbers[i];
    if (i == 0 || numbers[i - 1].number != at.number) first = i;
    std::string number = std::to_string(at.number);
    if (std::binary_search(kind.numbers.begin(), kind.numbers.end(), at.number)) {
      problems.Add({kind.csv->name, at.line, kind.numberAt, kind.numberColumn,
                    "the " + std::string(kind.what) + " number " + number + " is on file already"});
    } else if (first != i) {
      problems.Add({kind.csv->name, at.line, kind.numberAt, kind.numberColumn,
                    "the " + std::string(kind.what) + " number " + number + " is on line " +
                        std::to_string(numbers[first].line) + " too"});
    }
  }
  kind.csvNumbers = {};
  kind.numbers = {};
}

// The old file's bytes, as they are, at the start of the new one.
bool CopyOldFile(const char* name, RecordFileWriter& out) {
  int handle = -1;
  if (common::FileOpen(name, platform::Access::kRead, handle) != 0) return false;
  std::vector<uint8_t> piece(kCopyPiece);
  bool copied = true;
  while (out.ok()) {
    uint32_t got = 0;
    if (platform::Current().FileRead(handle, piece, got) != platform::kOk) {
      copied = false;
      break;
    }
    if (got == 0) break;
    out.Write(std::span<const uint8_t>(piece.data(), got));
  }
  // Only read: a failed close loses nothing, and the copy is whole when every read was.
  static_cast<void>(common::FileClose(handle));
  return copied && out.ok();
}

// The second reading: the new record file, the old records (or a header record) and then the
// rows' records. Empty, or what failed.
std::string WriteNewFile(const Kind& kind, const ProgressReport& progress) {
  RecordFileWriter out(kind.newFile);
  if (!out.ok()) return std::string("cannot create ") + kind.newFile;
  if (kind.count > 0) {
    if (!CopyOldFile(kind.file, out)) return std::string("cannot copy ") + kind.file + " to " + kind.newFile;
    out.MoveTo(static_cast<int64_t>(kind.count) * static_cast<int64_t>(kind.length));
  } else if (kind.records == CsvRecords::kCustomers) {
    out.Write(EncodeCustomerRecord(HeaderCustomerRecord()));
  } else {
    out.Write(EncodeInvoiceRecord(HeaderInvoiceRecord()));
  }
  int64_t rows = 0;
  uint64_t digest = 0;
  if (kind.csv != nullptr) {
    std::unique_ptr<TextSource> source = kind.csv->open();
    if (!source) return "cannot read " + kind.csv->name;
    CsvProblems problems(1);
    RecordCsvRows reader(kind.records, kind.csv->name, *source, problems, RecordCsvRows::Threads());
    bool changed = false;
    reader.ForEachBatch([&](const RecordBatch& batch) {
      for (size_t row = 0; row < batch.rows; ++row) {
        int32_t number = 0;
        LiveNumber(kind, batch.Record(row), number);
        digest = Digest(digest, number);
        if (batch.sound[row] == 0 || ++rows > kind.rows) {
          changed = true;
          return false;
        }
      }
      out.Write(std::span<const uint8_t>(batch.records, batch.rows * batch.recordLength));
      if (progress) progress("writing " + std::string(kind.newFile), rows, kind.rows);
      return out.ok();
    });
    if (!out.ok()) return std::string("cannot write ") + kind.newFile;
    if (reader.readFailed()) return "cannot read " + kind.csv->name + " to its end";
    if (changed || !problems.empty() || rows != kind.rows || digest != kind.digest) {
      return kind.csv->name + " changed while it was imported; nothing was imported";
    }
  }
  if (!out.Finish()) return std::string("cannot write ") + kind.newFile;
  return {};
}

}  // namespace

std::string ForceDirectory(const char* when) {
  int error = platform::Current().DirectoryFlush(0);
  if (error == platform::kOk) return {};
  return std::string("cannot force the data directory to disk ") + when + " (" +
         common::DosErrorText(kReplacementList, error) + ")";
}

ImportFile ImportText(std::string name, std::string text) {
  auto held = std::make_shared<const std::string>(std::move(text));
  return {std::move(name), [held] { return HeldText(*held); }};
}

ImportResult ImportRecords(const ImportFile& customerFile, const ImportFile& invoiceFile, const ProgressReport& progress) {
  ImportResult result;
  Kind customers{CsvRecords::kCustomers, kCustomerFile, kNewCustomerFile, kCustomerRecordSize, kMostCustomerRecords,
                 "CustNumber", "customer", customerFile.name.empty() ? nullptr : &customerFile, 0, {}, 0, 0, {}, 0};
  Kind invoices{CsvRecords::kInvoices, kInvoiceFile, kNewInvoiceFile, kInvoiceRecordSize, kMostInvoiceRecords,
                "InvNumber", "invoice", invoiceFile.name.empty() ? nullptr : &invoiceFile, 0, {}, 0, 0, {}, 0};
  customers.count = RecordCountOfFile(kCustomerFile, kCustomerRecordSize);
  invoices.count = RecordCountOfFile(kInvoiceFile, kInvoiceRecordSize);

  // Every row of both files checked before anything is written: first each row by itself (and the
  // files' sizes), then the numbers against those on file and each other.
  CsvProblems problems(kListedProblems);
  for (Kind* kind : {&customers, &invoices}) {
    if (kind->csv == nullptr) continue;
    std::string stopped = CheckRows(*kind, problems);
    if (!stopped.empty()) {
      result.failure = stopped;
      return result;
    }
  }
  if (int error = ReadOnFile(customers, invoices); error != 0) {
    result.failure = "cannot read the record files (error " + std::to_string(error) + ")";
    return result;
  }
  for (Kind* kind : {&customers, &invoices}) {
    if (kind->csv != nullptr) CheckNumbers(*kind, problems);
  }
  if (!problems.empty()) {
    result.problemCount = problems.count();
    for (const CsvProblem& problem : problems.Ordered()) result.problems.push_back(DescribeProblem(problem));
    return result;
  }

  // Write: new record files beside the old, the indexes from them, then all into place.
  std::string failure = WriteNewFile(customers, progress);
  if (failure.empty()) failure = WriteNewFile(invoices, progress);
  if (failure.empty()) {
    BuildOptions how;
    how.progress = progress;
    RebuildResult built = BuildNewIndexFiles({}, RecordSources{kNewCustomerFile, kNewInvoiceFile}, how);
    if (!built.done) failure = built.failure;
  }
  // The new files' names are forced to disk before the replacement's list can be: a power cut
  // after the list is there must find every file it names.
  if (failure.empty()) failure = ForceDirectory("before the new data files are put in place");
  if (failure.empty()) {
    failure = PutBuiltDataFilesInPlace();
    // The replacement lasts before the user is told it is done.
    if (failure.empty()) failure = ForceDirectory("after the new data files were put in place");
  }
  if (!failure.empty()) {
    // New files that a standing list names are the next start's to put in place.
    std::vector<FileMove> left;
    if (ReadReplacementList(left) == ReplacementList::kNone) {
      // The failure is the one told; a new file that cannot be deleted here is a leftover the next
      // start removes.
      static_cast<void>(common::FileDelete(kNewCustomerFile));
      static_cast<void>(common::FileDelete(kNewInvoiceFile));
    }
    result.failure = failure;
    return result;
  }
  result.done = true;
  result.customersAdded = static_cast<int>(customers.rows);
  result.invoicesAdded = static_cast<int>(invoices.rows);
  return result;
}

}  // namespace store
