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

#include <string>
#include <string_view>
#include <vector>

#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"

namespace store {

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

const std::vector<std::string>& CustomerCsvColumns();
const std::vector<std::string>& InvoiceCsvColumns();

std::vector<std::string> CustomerCsvFields(const CustomerRecord& record);
std::vector<std::string> InvoiceCsvFields(const InvoiceRecord& record);

template <typename Record>
struct ParsedRecords {
  std::vector<Record> records;
  std::vector<int> lines;  // the line of each record's row
};

// Reads a CSV file of records, checking the form of every field; each fault is added to
// problems (named by fileName). Checks that need other records (unique numbers, customers that
// exist) are the import's.
ParsedRecords<CustomerRecord> ParseCustomerCsv(const std::string& fileName, std::string_view text,
                                               std::vector<CsvProblem>& problems);
ParsedRecords<InvoiceRecord> ParseInvoiceCsv(const std::string& fileName, std::string_view text,
                                             std::vector<CsvProblem>& problems);

}  // namespace store
