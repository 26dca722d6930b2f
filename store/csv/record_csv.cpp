/*
 * Turns CSV rows into the bytes of customer or invoice records and back, and gathers what is wrong
 * with a file. RecordCsvReader takes rows from a CsvReader: the header row is matched to the
 * column table once, then each data row is laid over a blank record, field by field, and checked
 * as a whole. Faults go to a CsvProblems, which can hold a limited number in file order. The
 * functions that work on whole record structs go through the same byte tables by encoding and
 * decoding, so both ways share one set of columns.
 */
#include "store/csv/record_csv.h"

#include <algorithm>
#include <tuple>

#include "store/csv/csv.h"
#include "store/csv/record_columns.h"
#include "store/records/field_text.h"
#include "store/records/record_bytes.h"
#include "store/records/record_keys.h"

namespace store {
namespace {

const std::vector<csv_columns::Column>& ColumnsOf(CsvRecords kind) {
  return kind == CsvRecords::kCustomers ? csv_columns::CustomerColumns() : csv_columns::InvoiceColumns();
}

size_t RecordSizeOf(CsvRecords kind) {
  return kind == CsvRecords::kCustomers ? static_cast<size_t>(kCustomerRecordSize) : static_cast<size_t>(kInvoiceRecordSize);
}

// The record a row fills: cleared, with no dates.
std::vector<uint8_t> BlankRecord(CsvRecords kind) {
  // The blank is made as a struct and then encoded, so the bytes ReadRow starts from have the
  // layout of the encoder.
  if (kind == CsvRecords::kCustomers) {
    CustomerRecord blank = BlankCustomerRecord();
    blank.CustLastSale = kNoDate;
    CustomerBytes bytes = EncodeCustomerRecord(blank);
    return {bytes.begin(), bytes.end()};
  }
  InvoiceRecord blank = BlankInvoiceRecord();
  blank.InvDate = kNoDate;
  blank.InvPaidDate = kNoDate;
  InvoiceBytes bytes = EncodeInvoiceRecord(blank);
  return {bytes.begin(), bytes.end()};
}

// A view into the record, not a copy: it holds only while the record's bytes do, and at + width
// must lie inside them.
std::string_view TextAt(std::span<const uint8_t> record, size_t at, size_t width) {
  return {reinterpret_cast<const char*>(record.data() + at), width};
}

// The checks of one row that need several fields (an erased record's rules differ).
template <typename Fault>
void CheckCustomer(std::span<const uint8_t> record, const Fault& fault) {
  const record_bytes::Reader in(record);
  // Offset 12 and width 30 repeat the CustLastName entry of the customer table, as offset 0 below
  // repeats CustNumber; the two places must be changed together.
  std::string_view lastName = TextAt(record, 12, 30);
  if (IsHeaderName(lastName)) fault("CustLastName", "the header record is not imported");
  // Stands before the other checks because an erased record may have the number 0, which the
  // column's range lets through.
  if (IsErasedName(lastName)) return;
  if (in.Int32(0) < 1) fault("CustNumber", "not a whole number from 1 to 999999");
  if (field_text::RightTrimmed(lastName).empty()) fault("CustLastName", "empty: every customer needs a last name");
}

template <typename Fault>
void CheckInvoice(std::span<const uint8_t> record, const Fault& fault) {
  const record_bytes::Reader in(record);
  std::string_view name = TextAt(record, invoice_at::InvCustName, kInvCustNameWidth);
  if (IsHeaderName(name)) fault("InvCustName", "the header record is not imported");
  // An erased invoice may keep numbers below 1 and have no date, so the rest is checked only for
  // living ones.
  if (IsErasedName(name)) return;
  if (in.Int32(invoice_at::InvNumber) < 1) fault("InvNumber", "not a whole number from 1 to 2147483647");
  if (in.Int32(invoice_at::InvCustNumber) < 1) fault("InvCustNumber", "the customer number must lie from 1 to 999999");
  if (field_text::RightTrimmed(name).empty()) fault("InvCustName", "empty: every invoice needs the customer's name");
  // The blank record starts with kNoDate, so this finds a row whose date was never filled in.
  if (in.Int32(invoice_at::InvDate) == kNoDate) fault("InvDate", "empty: every invoice needs its date");
}

std::vector<std::string> Names(CsvRecords kind) {
  std::vector<std::string> names;
  for (const csv_columns::Column& column : ColumnsOf(kind)) names.push_back(column.name);
  return names;
}

template <typename Bytes>
std::vector<std::string> Fields(CsvRecords kind, const Bytes& bytes) {
  std::vector<std::string> fields;
  for (const csv_columns::Column& column : ColumnsOf(kind)) fields.push_back(csv_columns::FieldText(column, bytes));
  return fields;
}

// Reads a whole text at once through the row reader. A row with faults still gives a record, since
// sound is not looked at here; callers must go by problems to know whether the records can be
// used. records and lines grow together, so lines[i] is the line of records[i].
template <typename Record, typename Decode>
ParsedRecords<Record> Parse(CsvRecords kind, const std::string& fileName, std::string_view text,
                            std::vector<CsvProblem>& problems, Decode decode) {
  ParsedRecords<Record> parsed;
  CsvProblems found;
  TextInMemory source(text);
  RecordCsvReader reader(kind, fileName, source, found);
  std::vector<uint8_t> bytes(RecordSizeOf(kind));
  bool sound = false;
  while (reader.Next(bytes, sound)) {
    parsed.records.push_back(decode(bytes));
    parsed.lines.push_back(reader.line());
  }
  // The problems were gathered apart from the caller's, so only those of this text are put in
  // order; they are then added behind what the caller already holds.
  for (CsvProblem& problem : found.Ordered()) problems.push_back(std::move(problem));
  return parsed;
}

}  // namespace

std::string DescribeProblem(const CsvProblem& problem) {
  std::string text = problem.file + ", line " + std::to_string(problem.line);
  if (problem.column > 0) text += ", column " + std::to_string(problem.column);
  if (!problem.columnName.empty()) text += " (" + problem.columnName + ")";
  return text + ": " + problem.text;
}

void CsvProblems::Add(CsvProblem problem) {
  ++count_;
  // A file gets its place when its first problem arrives, and later ones leave that place alone.
  // This must happen before the problem is moved away on the next line.
  fileOrder_.emplace(problem.file, static_cast<int>(fileOrder_.size()));
  held_.push_back(std::move(problem));
  // Trimming is put off until the list is well over its limit, so that not every Add sorts: with a
  // limit of 10 it runs at 36 held and cuts back to 10. SIZE_MAX means no limit and is tested
  // first because doubling it would wrap around.
  if (kept_ != SIZE_MAX && held_.size() >= 2 * kept_ + 16) Trim();
}

// Orders by file, line and column and drops the rest. Nothing wanted is lost: a dropped problem
// already has kept_ others before it, and later ones can only push it further back. The stable
// sort keeps problems of the same place in the order they were added.
void CsvProblems::Trim() {
  auto place = [&](const CsvProblem& p) { return std::tuple(fileOrder_.at(p.file), p.line, p.column); };
  std::stable_sort(held_.begin(), held_.end(),
                   [&](const CsvProblem& a, const CsvProblem& b) { return place(a) < place(b); });
  if (held_.size() > kept_) held_.resize(kept_);
}

// Sorts what is held and returns a copy, so more problems can still be added afterwards.
std::vector<CsvProblem> CsvProblems::Ordered() {
  Trim();
  return held_;
}

RecordCsvColumns::RecordCsvColumns(CsvRecords kind, std::string fileName)
    : kind_(kind), fileName_(std::move(fileName)), columns_(ColumnsOf(kind)), blank_(BlankRecord(kind)) {}

RecordCsvColumns::~RecordCsvColumns() = default;

// Columns count from 1; 0 means the header does not name this column, and DescribeProblem then
// leaves the column out.
int RecordCsvColumns::ColumnOf(const std::string& name) const {
  auto at = place_.find(name);
  return at == place_.end() ? 0 : at->second;
}

// Must run once, before any row is read: it fills order_, which gives the column for each field of
// a row, and place_, which gives the position for each name. It goes on after a fault, so that one
// pass tells everything wrong with the header.
bool RecordCsvColumns::ReadHeader(CsvReader& reader, CsvProblems& problems) {
  auto problem = [&](int line, int column, const std::string& name, const std::string& text) {
    problems.Add({fileName_, line, column, name, text});
  };
  if (!reader.Next()) {
    // A source that could not be read adds no problem here; it shows only in the reader's
    // readFailed().
    if (!reader.error().empty()) {
      problem(reader.errorLine(), 0, "", reader.error());
    } else if (!reader.readFailed()) {
      problem(1, 0, "", "the file is empty: the first row must name the columns");
    }
    return false;
  }
  // The header row: which column of the table each field of a row fills.
  bool sound = true;
  const int line = reader.line();
  for (size_t i = 0; i < reader.fields().size(); ++i) {
    const std::string name(reader.fields()[i]);
    const csv_columns::Column* found = nullptr;
    for (const csv_columns::Column& column : columns_) {
      if (column.name == name) found = &column;
    }
    int at = static_cast<int>(i) + 1;
    if (found == nullptr) {
      problem(line, at, name, "not a column name of this file");
      sound = false;
    } else if (!place_.emplace(name, at).second) {
      problem(line, at, name, "the column is named twice");
      sound = false;
    }
    // An unknown name leaves a null pointer here, to keep the positions in step. ReadRow follows
    // these pointers unchecked, so it may be called only after ReadHeader has returned true.
    order_.push_back(found);
  }
  for (const csv_columns::Column& column : columns_) {
    if (column.required && place_.count(column.name) == 0) {
      problem(line, 0, column.name, "the required column " + column.name + " is missing");
      sound = false;
    }
  }
  return sound;
}

// A blank line is passed over without a problem. It cannot be mistaken for a row of one empty
// field, since both tables have several required columns and a sound header therefore names more
// than one.
bool RecordCsvColumns::Skipped(const std::vector<std::string_view>& fields, int line, CsvProblems& problems) const {
  if (fields.size() == 1 && fields[0].empty()) return true;  // a blank line
  if (fields.size() == order_.size()) return false;
  problems.Add({fileName_, line, 0, "",
                "the row has " + std::to_string(fields.size()) + " fields, the first row " + std::to_string(order_.size())});
  return true;
}

// Needs as many fields as the header has, which Skipped makes sure of, and a record at least as
// long as the blank one.
bool RecordCsvColumns::ReadRow(const std::vector<std::string_view>& fields, int line, std::span<uint8_t> record,
                               std::vector<CsvProblem>& faults) const {
  // The caller may pass the same bytes for row after row. Starting from the blank keeps the values
  // of the last row out of columns that the file does not have.
  std::copy(blank_.begin(), blank_.end(), record.begin());
  bool sound = true;
  std::string fault;
  for (size_t i = 0; i < order_.size(); ++i) {
    if (!csv_columns::ReadField(*order_[i], fields[i], record, fault)) {
      faults.push_back({fileName_, line, static_cast<int>(i) + 1, order_[i]->name, fault});
      sound = false;
    }
  }
  // The whole-row checks wait for sound fields. Otherwise a misspelt InvDate, which leaves kNoDate
  // in the record, would be reported a second time as empty.
  if (!sound) return false;
  auto rowFault = [&](const std::string& name, const std::string& what) {
    faults.push_back({fileName_, line, ColumnOf(name), name, what});
    sound = false;
  };
  if (kind_ == CsvRecords::kCustomers) {
    CheckCustomer(record, rowFault);
  } else {
    CheckInvoice(record, rowFault);
  }
  return sound;
}

RecordCsvReader::RecordCsvReader(CsvRecords kind, std::string fileName, TextSource& source, CsvProblems& problems)
    : columns_(kind, std::move(fileName)), reader_(source), problems_(problems) {}

// True means a row was read, even a faulty one: then sound is false and the record must not be
// taken as complete. False comes at the end of the text, on a bad header, on a fault in the CSV
// form or when the source fails, and every later call gives false too.
bool RecordCsvReader::Next(std::span<uint8_t> record, bool& sound) {
  if (ended_) return false;
  if (!started_) {
    started_ = true;
    if (!columns_.ReadHeader(reader_, problems_)) {
      ended_ = true;
      return false;
    }
  }
  while (reader_.Next()) {
    if (columns_.Skipped(reader_.fields(), reader_.line(), problems_)) continue;
    faults_.clear();
    sound = columns_.ReadRow(reader_.fields(), reader_.line(), record, faults_);
    // The faults are moved out, which leaves emptied entries in faults_; clearing it before each
    // row removes them.
    for (CsvProblem& fault : faults_) problems_.Add(std::move(fault));
    return true;
  }
  // A fault in the CSV form ends the reading, as the rows after it are not looked for. A failed
  // source adds nothing to the problems.
  if (!reader_.error().empty()) problems_.Add({columns_.fileName(), reader_.errorLine(), 0, "", reader_.error()});
  ended_ = true;
  return false;
}

std::string CsvColumnRow(CsvRecords kind) { return CsvLine(Names(kind)); }

// Writes every column of the table in its order, the same order as CsvColumnRow, so rows added
// here fit under that header. The record must have the full size of its kind, as fields are
// fetched by offset.
void AppendCsvRow(CsvRecords kind, std::span<const uint8_t> record, std::string& rows) {
  bool first = true;
  for (const csv_columns::Column& column : ColumnsOf(kind)) {
    if (!first) rows += ',';
    first = false;
    csv_columns::AppendField(column, record, rows);
  }
  rows += "\r\n";
}

const std::vector<std::string>& CustomerCsvColumns() {
  static const std::vector<std::string> names = Names(CsvRecords::kCustomers);
  return names;
}

const std::vector<std::string>& InvoiceCsvColumns() {
  static const std::vector<std::string> names = Names(CsvRecords::kInvoices);
  return names;
}

// The struct is encoded first, so its fields are taken from the bytes just as AppendCsvRow takes
// them, but without CSV quotes.
std::vector<std::string> CustomerCsvFields(const CustomerRecord& record) {
  return Fields(CsvRecords::kCustomers, EncodeCustomerRecord(record));
}

std::vector<std::string> InvoiceCsvFields(const InvoiceRecord& record) {
  return Fields(CsvRecords::kInvoices, EncodeInvoiceRecord(record));
}

ParsedRecords<CustomerRecord> ParseCustomerCsv(const std::string& fileName, std::string_view text,
                                               std::vector<CsvProblem>& problems) {
  // The decoder wants a span of fixed size. Parse makes its buffer with RecordSizeOf for the same
  // kind, so the kind and the size constant given here must belong together.
  return Parse<CustomerRecord>(CsvRecords::kCustomers, fileName, text, problems, [](const std::vector<uint8_t>& bytes) {
    return DecodeCustomerRecord(std::span<const uint8_t, kCustomerRecordSize>(bytes.data(), kCustomerRecordSize));
  });
}

ParsedRecords<InvoiceRecord> ParseInvoiceCsv(const std::string& fileName, std::string_view text,
                                             std::vector<CsvProblem>& problems) {
  return Parse<InvoiceRecord>(CsvRecords::kInvoices, fileName, text, problems, [](const std::vector<uint8_t>& bytes) {
    return DecodeInvoiceRecord(std::span<const uint8_t, kInvoiceRecordSize>(bytes.data(), kInvoiceRecordSize));
  });
}

}  // namespace store
