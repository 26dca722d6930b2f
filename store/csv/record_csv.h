// Customer and invoice records as CSV rows (kvdata import and export).
//
// The first row names the columns; they may stand in any order, and a column left out gives its
// field a blank text or 0 (a required column must be there). Texts are UTF-8 in the file and code
// page 437 in the records; trailing blanks of a field are not written. Customer columns:
//
//   CustNumber*        1 to 999999 (0 allowed for an erased record)
//   CustLastName*      up to 30 characters; "ERASED|RECORD" marks an erased record
//   CustFirstName 20, CustAddress1 30, CustAddress2 30, CustCity 20, CustState 2, CustZip 10,
//   CustAddress3 15    texts, up to that many characters
//   CustArea1          area code, up to 5 digits; a leading zero is kept ("012"); empty for none
//   CustPhone1         digits, "-" allowed between them ("555-1234"); empty for none
//   CustExt1           up to 6 characters
//   CustArea2, CustPhone2, CustExt2   as for telephone 1
//   CustComment        up to 67 characters
//   CustLastSale       YYYY-MM-DD, 1950-01-02 to 2049-12-31; empty for none
//   CustTotalBusiness  money: digits with at most two decimals, "-" allowed ("1234.50")
//
// Invoice columns:
//
//   InvNumber*         1 to 2147483647, unique
//   InvEmployee        0 to 32767
//   InvCustNumber*     1 to 999999, a customer on file or not (-1 when erased)
//   InvCustName*       up to 30 characters; "ERASED|RECORD" marks an erased record
//   InvDate*           YYYY-MM-DD as above (empty only in an erased record)
//   InvPaidDate        YYYY-MM-DD; empty while unpaid
//   InvReference 12, InvComment1 to InvComment5 50   texts
//   ItemkQuant         k = 1 to 10: a quantity, 0 to 32767, or with a decimal point and at most
//                      four digits ("2.5", ".25", "1.234"; "5." is 5)
//   ItemkDesc 30, ItemkPrice money, ItemkCat 0 to 12, ItemkTotal money
//   InvCatTotal1 to InvCatTotal10, InvSubtotal, InvCat11Total, InvCat12Total, InvTax, InvTotal
//                      money
//   InvTaxRate         a fraction from 0 to below 1 (".05" = 5 %)
//   InvTerms           1 to 10 name a terms text; 0 or less (down to -32768) is none
//   InvSpare1, InvSpare2   whole numbers
//
// Export writes every column in the order above, and reads back to the same records.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/csv/csv_reader.h"
#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"

namespace store {

namespace csv_columns {
struct Column;
}

// One fault of a CSV file: its place and what is wrong.
struct CsvProblem {
  std::string file;
  int line = 0;
  int column = 0;       // 0: the row or the file as a whole
  std::string columnName;
  std::string text;
};
// "FILE, line 5, column 3 (CustNumber): not a whole number from 1 to 999999".
std::string DescribeProblem(const CsvProblem& problem);

// The faults found in the CSV files of one import, in the order of their places: the files in the
// order they first have a fault, then line and column. Only the first `kept` are held (a file of
// a million wrong rows takes no more memory than a file of a few); all are counted.
class CsvProblems {
 public:
  explicit CsvProblems(size_t kept = SIZE_MAX) : kept_(kept) {}
  void Add(CsvProblem problem);
  bool empty() const { return count_ == 0; }
  // Every fault found, held or not.
  size_t count() const { return count_; }
  // The faults held, in order.
  std::vector<CsvProblem> Ordered();

 private:
  void Trim();
  size_t kept_;
  size_t count_ = 0;
  std::vector<CsvProblem> held_;
  std::map<std::string, int> fileOrder_;
};

enum class CsvRecords { kCustomers, kInvoices };

// The columns of a record CSV file as its first row names them: they may stand in any order, and a
// column left out gives its field a blank text or 0. Once the first row is read, the other rows are
// read by them into the bytes of their records (on a cleared record, the dates none): ReadRow
// changes nothing of its own, so several threads may read rows by the same columns at once.
class RecordCsvColumns {
 public:
  RecordCsvColumns(CsvRecords kind, std::string fileName);
  ~RecordCsvColumns();

  // Reads the first row: false, with its faults added to problems, when there is none or it is not
  // sound (an unknown or repeated name, a required column missing).
  bool ReadHeader(CsvReader& reader, CsvProblems& problems);
  // The fields a row must have.
  size_t count() const { return order_.size(); }
  // Reads the fields of the row on that line into record: true when it has no fault; else its
  // faults are added to faults.
  bool ReadRow(const std::vector<std::string_view>& fields, int line, std::span<uint8_t> record,
               std::vector<CsvProblem>& faults) const;
  // The column, counted from 1, of a column name in the first row (0 when it is not there).
  int ColumnOf(const std::string& name) const;
  const std::string& fileName() const { return fileName_; }
  // A row that is not one of the file's records: a blank line, or (with its fault added) one of
  // the wrong number of fields.
  bool Skipped(const std::vector<std::string_view>& fields, int line, CsvProblems& problems) const;

 private:
  CsvRecords kind_;
  std::string fileName_;
  const std::vector<csv_columns::Column>& columns_;
  std::vector<const csv_columns::Column*> order_;
  std::map<std::string, int> place_;
  std::vector<uint8_t> blank_;
};

// The rows of a record CSV file read one at a time as the bytes of their records, their faults
// added to problems. Checks that need other records (unique numbers) are the import's.
class RecordCsvReader {
 public:
  RecordCsvReader(CsvRecords kind, std::string fileName, TextSource& source, CsvProblems& problems);
  RecordCsvReader(const RecordCsvReader&) = delete;
  RecordCsvReader& operator=(const RecordCsvReader&) = delete;

  // The next record: false at the end of the file (or at a fault of its form, or of its first
  // row, which ends it). sound: the row had no fault.
  bool Next(std::span<uint8_t> record, bool& sound);
  // The line of the row last read.
  int line() const { return reader_.line(); }
  int ColumnOf(const std::string& name) const { return columns_.ColumnOf(name); }
  // The source failed (the file could not be read to its end).
  bool readFailed() const { return reader_.readFailed(); }

 private:
  RecordCsvColumns columns_;
  CsvReader reader_;
  CsvProblems& problems_;
  std::vector<CsvProblem> faults_;
  bool started_ = false;
  bool ended_ = false;
};

// The CSV rows of the records' bytes, as kvdata export writes them (ended by CR LF): the column
// row, and a record's row added to a buffer of rows.
std::string CsvColumnRow(CsvRecords kind);
void AppendCsvRow(CsvRecords kind, std::span<const uint8_t> record, std::string& rows);

const std::vector<std::string>& CustomerCsvColumns();
const std::vector<std::string>& InvoiceCsvColumns();

std::vector<std::string> CustomerCsvFields(const CustomerRecord& record);
std::vector<std::string> InvoiceCsvFields(const InvoiceRecord& record);

template <typename Record>
struct ParsedRecords {
  std::vector<Record> records;
  std::vector<int> lines;  // the line of each record's row
};

// Reads a whole CSV text of records, checking the form of every field; each fault is added to
// problems (named by fileName).
ParsedRecords<CustomerRecord> ParseCustomerCsv(const std::string& fileName, std::string_view text,
                                               std::vector<CsvProblem>& problems);
ParsedRecords<InvoiceRecord> ParseInvoiceCsv(const std::string& fileName, std::string_view text,
                                             std::vector<CsvProblem>& problems);

}  // namespace store
