// The customer CSV columns (record_csv.h).
#include "common/console.h"
#include "store/csv/csv_columns.h"
#include "store/csv/csv_fields.h"
#include "store/csv/record_csv.h"
#include "store/records/record_keys.h"

namespace store {
namespace {

namespace f = csv_fields;
using Column = csv_columns::Column<CustomerRecord>;

// The member pointer and width are copied into the closures, so the column stays usable after this
// returns. The width bounds only what is read; writing passes the field on as it stands.
Column Text(const char* name, std::string CustomerRecord::*member, size_t width, bool required = false) {
  return {name, required, [=](std::string_view text, CustomerRecord& r) { return f::ReadText(text, width, r.*member); },
          [=](const CustomerRecord& r) { return f::WriteText(r.*member); }};
}

Column Area(const char* name, int16_t CustomerRecord::*member) {
  return {name, false, [=](std::string_view text, CustomerRecord& r) { return f::ReadAreaCode(text, r.*member); },
          [=](const CustomerRecord& r) { return f::WriteAreaCode(r.*member); }};
}

Column Phone(const char* name, int32_t CustomerRecord::*member) {
  return {name, false, [=](std::string_view text, CustomerRecord& r) { return f::ReadPhone(text, r.*member); },
          [=](const CustomerRecord& r) { return f::WritePhone(r.*member); }};
}

// Built on the first call and then shared. Names, fields and parsing below all go through this one
// table, so a column added or moved here changes them together.
const std::vector<Column>& Columns() {
  static const std::vector<Column> columns = {
      {"CustNumber", true,
       [](std::string_view text, CustomerRecord& r) {
         // The range starts at 0, not 1, because an erased record may carry 0; CheckRow refuses 0
         // in any other row.
         int64_t value = 0;
         std::string what = f::ReadNumber(text, 0, kLargestCustomerNumber, value);
         // The upper limit of the range fits an int32_t, so the cast loses nothing of a number
         // that was accepted.
         r.CustNumber = static_cast<int32_t>(value);
         return what;
       },
       [](const CustomerRecord& r) { return std::to_string(r.CustNumber); }},
      Text("CustLastName", &CustomerRecord::CustLastName, 30, true),
      Text("CustFirstName", &CustomerRecord::CustFirstName, 20),
      Text("CustAddress1", &CustomerRecord::CustAddress1, 30),
      Text("CustAddress2", &CustomerRecord::CustAddress2, 30),
      Text("CustCity", &CustomerRecord::CustCity, 20),
      Text("CustState", &CustomerRecord::CustState, 2),
      Text("CustZip", &CustomerRecord::CustZip, 10),
      Text("CustAddress3", &CustomerRecord::CustAddress3, 15),
      Area("CustArea1", &CustomerRecord::CustArea1),
      Phone("CustPhone1", &CustomerRecord::CustPhone1),
      Text("CustExt1", &CustomerRecord::CustExt1, 6),
      Area("CustArea2", &CustomerRecord::CustArea2),
      Phone("CustPhone2", &CustomerRecord::CustPhone2),
      Text("CustExt2", &CustomerRecord::CustExt2, 6),
      Text("CustComment", &CustomerRecord::CustComment, 67),
      {"CustLastSale", false,
       [](std::string_view text, CustomerRecord& r) { return f::ReadDate(text, r.CustLastSale); },
       [](const CustomerRecord& r) { return f::WriteDate(r.CustLastSale); }},
      {"CustTotalBusiness", false,
       [](std::string_view text, CustomerRecord& r) { return f::ReadMoney(text, r.CustTotalBusiness); },
       [](const CustomerRecord& r) { return f::WriteMoney(r.CustTotalBusiness); }},
  };
  return columns;
}

// Checks that need the whole record. A header name does not end them, so such a row can give
// further faults too.
void CheckRow(const CustomerRecord& r, const std::function<void(const std::string&, const std::string&)>& fault) {
  if (IsHeaderName(r.CustLastName)) fault("CustLastName", "the header record is not imported");
  // Must come before the checks below: an erased record may have the number 0, which would be a
  // fault in a living one.
  if (IsErasedName(r.CustLastName)) return;
  if (r.CustNumber < 1) fault("CustNumber", "not a whole number from 1 to 999999");
  // A name of nothing but trailing blanks counts as empty.
  if (common::RightTrim(r.CustLastName).empty()) fault("CustLastName", "empty: every customer needs a last name");
}

}  // namespace

// The names are gathered once; the returned reference stays valid for the rest of the program.
const std::vector<std::string>& CustomerCsvColumns() {
  static const std::vector<std::string> names = csv_columns::Names(Columns());
  return names;
}

std::vector<std::string> CustomerCsvFields(const CustomerRecord& record) { return csv_columns::Fields(Columns(), record); }

ParsedRecords<CustomerRecord> ParseCustomerCsv(const std::string& fileName, std::string_view text,
                                               std::vector<CsvProblem>& problems) {
  // The starting record handed to the parser together with the columns. Its one date is set to
  // kNoDate, so "no date" does not depend on what a blank record holds.
  CustomerRecord blank = BlankCustomerRecord();
  blank.CustLastSale = kNoDate;
  return csv_columns::Parse<CustomerRecord>(fileName, text, Columns(), blank, CheckRow, problems);
}

}  // namespace store
