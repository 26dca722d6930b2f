// The invoice CSV columns (record_csv.h), and the text of a CSV problem.
#include "common/console.h"
#include "store/csv/csv_columns.h"
#include "store/csv/csv_fields.h"
#include "store/csv/record_csv.h"
#include "store/records/record_fields.h"
#include "store/records/record_keys.h"

namespace store {
namespace {

namespace f = csv_fields;
using Column = csv_columns::Column<InvoiceRecord>;
// Each column reaches its field through field(record), for the record being read and the one
// being written alike.
template <typename Field>
Column Text(const std::string& name, Field field, size_t width, bool required = false) {
  // The accessors take auto& and return auto&, so one accessor gives a writable field when reading
  // and a const one when writing. If it returned a plain value, the text would be read into a copy
  // and not into the record.
  return {name, required,
          [=](std::string_view text, InvoiceRecord& r) { return f::ReadText(text, width, field(r)); },
          [=](const InvoiceRecord& r) { return f::WriteText(field(r)); }};
}

template <typename Field>
Column Money(const std::string& name, Field field) {
  return {name, false, [=](std::string_view text, InvoiceRecord& r) { return f::ReadMoney(text, field(r)); },
          [=](const InvoiceRecord& r) { return f::WriteMoney(field(r)); }};
}

// Int cannot be deduced and is named by the caller. The range from low to high must fit it, or the
// cast below would cut the value: int16_t with 0 to 32767 fits exactly.
template <typename Int, typename Field>
Column Number(const std::string& name, Field field, int64_t low, int64_t high, bool required = false) {
  return {name, required,
          [=](std::string_view text, InvoiceRecord& r) {
            int64_t value = 0;
            std::string what = f::ReadNumber(text, low, high, value);
            // The field is set only when the text was accepted; after a fault it keeps what the
            // record held before.
            if (what.empty()) field(r) = static_cast<Int>(value);
            return what;
          },
          [=](const InvoiceRecord& r) { return std::to_string(field(r)); }};
}

// There is no parameter for a required date; MakeColumns sets that flag itself on the one date
// that needs it.
template <typename Field>
Column Date(const std::string& name, Field field) {
  return {name, false, [=](std::string_view text, InvoiceRecord& r) { return f::ReadDate(text, field(r)); },
          [=](const InvoiceRecord& r) { return f::WriteDate(field(r)); }};
}

// The order of the push_back calls is the order of the table, which names, fields and parsing
// share.
std::vector<Column> MakeColumns() {
  std::vector<Column> columns;
  // 0 is let through here for the sake of erased records; CheckRow then refuses it in the others.
  columns.push_back(Number<int32_t>("InvNumber", [](auto& r) -> auto& { return r.InvNumber; }, 0,
                                    INT32_MAX, true));
  columns.push_back(Number<int16_t>("InvEmployee", [](auto& r) -> auto& { return r.InvEmployee; }, 0,
                                    32767));
  // The low end is -1, wider than a real customer number. As with InvNumber, CheckRow narrows it
  // to 1 and up unless the record is erased.
  columns.push_back(Number<int32_t>("InvCustNumber", [](auto& r) -> auto& { return r.InvCustNumber; },
                                    -1, kLargestCustomerNumber, true));
  columns.push_back(Text("InvCustName", [](auto& r) -> auto& { return r.InvCustName; }, 30, true));
  // The column is made first and pushed afterwards because the vector takes a copy: required must
  // be true before that copy is made.
  Column date = Date("InvDate", [](auto& r) -> auto& { return r.InvDate; });
  date.required = true;
  columns.push_back(date);
  columns.push_back(Date("InvPaidDate", [](auto& r) -> auto& { return r.InvPaidDate; }));
  columns.push_back(Text("InvReference", [](auto& r) -> auto& { return r.InvReference; }, 12));
  // The accessors capture k by value, since they are called long after the loop has ended. Names
  // count from 1 and the array from 0, so InvComment1 is InvComment[0].
  for (size_t k = 0; k < kInvoiceComments; ++k) {
    columns.push_back(Text("InvComment" + std::to_string(k + 1),
                           [k](auto& r) -> auto& { return r.InvComment[k]; }, 50));
  }
  // Five columns for each item, kept together: Item1Quant, Item1Desc, Item1Price, Item1Cat,
  // Item1Total, then Item2Quant and so on.
  for (size_t k = 0; k < kInvoiceItems; ++k) {
    std::string item = "Item" + std::to_string(k + 1);
    // Written out by hand because a quantity has its own reader and writer, which none of the
    // helpers above use.
    columns.push_back({item + "Quant", false,
                       [k](std::string_view text, InvoiceRecord& r) { return f::ReadQuantity(text, r.InvItem[k].ItemQuant); },
                       [k](const InvoiceRecord& r) { return QuantityText(r.InvItem[k].ItemQuant); }});
    columns.push_back(Text(item + "Desc", [k](auto& r) -> auto& { return r.InvItem[k].ItemDesc; }, 30));
    columns.push_back(Money(item + "Price", [k](auto& r) -> auto& { return r.InvItem[k].ItemPrice; }));
    columns.push_back(Number<int16_t>(item + "Cat", [k](auto& r) -> auto& { return r.InvItem[k].ItemCat; },
                                      0, 12));
    columns.push_back(Money(item + "Total", [k](auto& r) -> auto& { return r.InvItem[k].ItemTotal; }));
  }
  // Only the first ten category totals are an array. The eleventh and twelfth are fields of their
  // own and follow InvSubtotal, so they are pushed by name.
  for (size_t k = 0; k < 10; ++k) {
    columns.push_back(Money("InvCatTotal" + std::to_string(k + 1),
                            [k](auto& r) -> auto& { return r.InvCatTotal[k]; }));
  }
  columns.push_back(Money("InvSubtotal", [](auto& r) -> auto& { return r.InvSubtotal; }));
  columns.push_back(Money("InvCat11Total", [](auto& r) -> auto& { return r.InvCat11Total; }));
  columns.push_back(Money("InvCat12Total", [](auto& r) -> auto& { return r.InvCat12Total; }));
  columns.push_back({"InvTaxRate", false,
                     [](std::string_view text, InvoiceRecord& r) { return f::ReadRate(text, r.InvTaxRate); },
                     [](const InvoiceRecord& r) { return f::WriteRate(r.InvTaxRate); }});
  columns.push_back(Money("InvTax", [](auto& r) -> auto& { return r.InvTax; }));
  columns.push_back(Money("InvTotal", [](auto& r) -> auto& { return r.InvTotal; }));
  // 1 to 10 name a terms text; 0 or less is none, as the record files allow.
  columns.push_back(Number<int16_t>("InvTerms", [](auto& r) -> auto& { return r.InvTerms; }, INT16_MIN, 10));
  // The range is the whole of int32_t, so whatever number a record holds here can be written out
  // and read back.
  columns.push_back(Number<int32_t>("InvSpare1", [](auto& r) -> auto& { return r.InvSpare1; },
                                    INT32_MIN, INT32_MAX));
  columns.push_back(Number<int32_t>("InvSpare2", [](auto& r) -> auto& { return r.InvSpare2; },
                                    INT32_MIN, INT32_MAX));
  return columns;
}

// MakeColumns runs once, on the first call; later calls share its table.
const std::vector<Column>& Columns() {
  static const std::vector<Column> columns = MakeColumns();
  return columns;
}

// Checks made on the record as a whole, where the ranges of the columns are wider than a living
// invoice allows. Several faults can come from one row.
void CheckRow(const InvoiceRecord& r, const std::function<void(const std::string&, const std::string&)>& fault) {
  if (IsHeaderName(r.InvCustName)) fault("InvCustName", "the header record is not imported");
  // An erased invoice leaves here, so its number, customer number, name and date are not held to
  // the rules below. The header check stands before this and applies to it as well.
  if (IsErasedName(r.InvCustName)) return;
  if (r.InvNumber < 1) fault("InvNumber", "not a whole number from 1 to 2147483647");
  if (r.InvCustNumber < 1) {
    fault("InvCustNumber", "the customer number must lie from 1 to 999999");
  }
  if (common::RightTrim(r.InvCustName).empty()) fault("InvCustName", "empty: every invoice needs the customer's name");
  // ParseInvoiceCsv starts the record with kNoDate, so a date that no text has set is found here.
  if (r.InvDate == kNoDate) fault("InvDate", "empty: every invoice needs its date");
}

}  // namespace

std::string DescribeProblem(const CsvProblem& problem) {
  std::string text = problem.file + ", line " + std::to_string(problem.line);
  if (problem.column > 0) text += ", column " + std::to_string(problem.column);
  if (!problem.columnName.empty()) text += " (" + problem.columnName + ")";
  return text + ": " + problem.text;
}

const std::vector<std::string>& InvoiceCsvColumns() {
  static const std::vector<std::string> names = csv_columns::Names(Columns());
  return names;
}

std::vector<std::string> InvoiceCsvFields(const InvoiceRecord& record) { return csv_columns::Fields(Columns(), record); }

ParsedRecords<InvoiceRecord> ParseInvoiceCsv(const std::string& fileName, std::string_view text,
                                             std::vector<CsvProblem>& problems) {
  // Both dates of the starting record are set to kNoDate; CheckRow relies on this for InvDate,
  // while an unpaid invoice may keep it in InvPaidDate.
  InvoiceRecord blank = BlankInvoiceRecord();
  blank.InvDate = kNoDate;
  blank.InvPaidDate = kNoDate;
  return csv_columns::Parse<InvoiceRecord>(fileName, text, Columns(), blank, CheckRow, problems);
}

}  // namespace store
