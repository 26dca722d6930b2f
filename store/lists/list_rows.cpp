/*
 * Turns a selection into a header, rows and, where the list has them, totals on a RowWriter.
 * WriteList picks one of three routes: invoices straight from an index walk, customers straight
 * from an index walk, or aged lines that are gathered completely before the first row goes out.
 * The walks share the program-wide keys, record numbers, buffers and FileStatus, so two lists
 * cannot run interleaved. Cells carry no column names: each row function must append them in the
 * order of its column table. Flushing the writer, and checking that it worked, is left to the
 * caller.
 */
#include "store/lists/list_rows.h"

#include <array>

#include "common/console.h"
#include "store/lists/aged_receivables.h"
#include "store/lists/invoice_age.h"
#include "store/lists/list_walk.h"
#include "store/records/field_text.h"
#include "store/records/record_files.h"

namespace store::lists {
namespace {

// Wide enough for the lowest 32-bit amount in cents, -2147483648.
constexpr size_t kMoney = 12;  // "-21474836.48"
constexpr size_t kDate = 10;   // "2026-01-31"
// Sums are 64-bit and need more room than single amounts: 15 characters reach down to
// -99999999999.99.
constexpr size_t kTotalMoney = 15;

struct NamedList {
  ListName list;
  std::string_view name;
};
// Serves the lookups in both directions and sets the order of ListNames. A list without an entry
// here could not be chosen by word and would have an empty name.
constexpr NamedList kLists[] = {
    {ListName::kLedger, "ledger"},       {ListName::kReceivables, "receivables"}, {ListName::kPaid, "paid"},
    {ListName::kAging, "aging"},         {ListName::kDirectory, "directory"},     {ListName::kTelephone, "telephone"},
    {ListName::kLabels, "labels"},
};

// The third member marks columns that the text table sets to the right. InvoiceRow fills these
// twelve cells by position, and InvoiceTotalsRow puts its sums under the last six, so a column
// added or moved here has to be changed in both.
constexpr ListColumn kLedgerColumns[] = {
    {"InvNumber", 11, true},     {"InvDate", kDate, false},      {"InvPaidDate", kDate, false},
    {"InvEmployee", 6, true},    {"InvCustNumber", 11, true},    {"InvCustName", 30, false},
    {"Purchases", kMoney, true}, {"InvCat11Total", kMoney, true}, {"InvCat12Total", kMoney, true},
    {"InvSubtotal", kMoney, true}, {"InvTax", kMoney, true},     {"InvTotal", kMoney, true},
};
// Differs from the ledger only in its third column, the age in place of the paid date; InvoiceRow
// makes the same choice.
constexpr ListColumn kReceivableColumns[] = {
    {"InvNumber", 11, true},     {"InvDate", kDate, false},      {"Age", 6, true},
    {"InvEmployee", 6, true},    {"InvCustNumber", 11, true},    {"InvCustName", 30, false},
    {"Purchases", kMoney, true}, {"InvCat11Total", kMoney, true}, {"InvCat12Total", kMoney, true},
    {"InvSubtotal", kMoney, true}, {"InvTax", kMoney, true},     {"InvTotal", kMoney, true},
};
// Name holds a last name of 30, ", " and a first name of 20, which makes 52; Telephone holds
// "(012) 555-1234", which is 14 characters.
constexpr ListColumn kAgingColumns[] = {
    {"CustNumber", 11, true},          {"Name", 52, false},              {"Telephone", 14, false},
    {"Days0to30", kTotalMoney, true},  {"Days31to60", kTotalMoney, true}, {"Days61to90", kTotalMoney, true},
    {"Over90", kTotalMoney, true},     {"Total", kTotalMoney, true},
};
constexpr ListColumn kDirectoryColumns[] = {
    {"CustNumber", 11, true},    {"CustLastName", 30, false},       {"CustFirstName", 20, false},
    {"CustAddress1", 30, false}, {"CustAddress2", 30, false},       {"CustCity", 20, false},
    {"CustState", 2, false},     {"CustZip", 10, false},            {"CustAddress3", 15, false},
    {"CustArea1", 6, true},      {"CustPhone1", 11, false},         {"CustExt1", 6, false},
    {"CustArea2", 6, true},      {"CustPhone2", 11, false},         {"CustExt2", 6, false},
    {"CustLastSale", kDate, false}, {"CustTotalBusiness", kMoney, true}, {"CustComment", 67, false},
};
constexpr ListColumn kTelephoneColumns[] = {
    {"CustNumber", 11, true}, {"CustLastName", 30, false}, {"CustFirstName", 20, false},
    {"CustArea1", 6, true},   {"CustPhone1", 11, false},   {"CustExt1", 6, false},
    {"CustArea2", 6, true},   {"CustPhone2", 11, false},   {"CustExt2", 6, false},
};
// Line1 is a first name of 20, a blank and a last name of 30, so 51. Line4 is a city of 20, ", ",
// a state of 2, a blank and a ZIP code of 10, so 35.
constexpr ListColumn kLabelColumns[] = {
    {"CustNumber", 11, true},    {"CustFirstName", 20, false}, {"CustLastName", 30, false},
    {"CustAddress1", 30, false}, {"CustAddress2", 30, false},  {"CustCity", 20, false},
    {"CustState", 2, false},     {"CustZip", 10, false},       {"CustAddress3", 15, false},
    {"Line1", 51, false},        {"Line2", 30, false},         {"Line3", 30, false},
    {"Line4", 35, false},        {"Line5", 15, false},
};

// A walk that met a damaged index (its name; empty when it ended soundly) leaves the list without
// its totals row. True when it did.
bool EndedDamaged(const std::string& damagedIndex, ListOutcome& outcome) {
  if (damagedIndex.empty()) return false;
  outcome.kind = ListOutcome::Kind::kDamagedIndex;
  outcome.indexFile = damagedIndex;
  return true;
}

// Keeps the row count reached so far. Output is buffered, so rows already counted may not have
// arrived in the stream.
ListOutcome Stopped(ListOutcome& outcome) {
  outcome.kind = ListOutcome::Kind::kOutputFailed;
  return outcome;
}

// ---- The invoice lists --------------------------------------------------------------------------

struct InvoiceTotals {
  int64_t items = 0, goods = 0, category11 = 0, category12 = 0, subtotal = 0, tax = 0, total = 0;
};

int64_t Goods(const InvoiceRecord& invoice) {
  // Summed in 64 bits, since several 32-bit category amounts together can pass 21474836.47.
  int64_t goods = 0;
  for (int32_t cents : invoice.InvCatTotal) goods += cents;
  return goods;
}

bool InsideRange(const ListSelection& selection, int32_t date) {
  return (selection.from == 0 || date >= selection.from) && (selection.to == 0 || date <= selection.to);
}

bool Selected(const ListSelection& selection, const InvoiceRecord& invoice) {
  // Each list heeds only part of the selection: receivables ignores the dates, the employee and
  // the customer, and paid ignores the employee and the customer. The default case serves the
  // ledger, where all the conditions given must hold together; WriteList sends the remaining lists
  // elsewhere.
  switch (selection.list) {
    case ListName::kReceivables:
      return invoice.InvPaidDate == kNoDate;
    case ListName::kPaid:
      return invoice.InvPaidDate > kNoDate && InsideRange(selection, invoice.InvPaidDate);
    default:
      if (selection.employee && invoice.InvEmployee != *selection.employee) return false;
      if (selection.customer && invoice.InvCustNumber != *selection.customer) return false;
      return InsideRange(selection, invoice.InvDate);
  }
}

void InvoiceRow(const ListSelection& selection, const InvoiceRecord& invoice, ListCells& cells, InvoiceTotals& totals) {
  const int64_t goods = Goods(invoice);
  // The subtotal is worked out here from the categories, while the tax and the total are taken as
  // the record has them. Categories adding up to 100.00 with 5.00 and 2.50 in the other two give
  // 107.50, whatever InvTotal says.
  const int64_t subtotal = goods + invoice.InvCat11Total + invoice.InvCat12Total;
  cells.Clear();
  cells.Number(invoice.InvNumber).Date(invoice.InvDate);
  if (selection.list == ListName::kReceivables) {
    cells.Number(InvoiceAge(invoice.InvDate, selection.today));
  } else {
    cells.Date(invoice.InvPaidDate);
  }
  cells.Number(invoice.InvEmployee).Number(invoice.InvCustNumber).Text(invoice.InvCustName);
  cells.Money(goods).Money(invoice.InvCat11Total).Money(invoice.InvCat12Total).Money(subtotal);
  cells.Money(invoice.InvTax).Money(invoice.InvTotal);
  // Counted here and not in the caller, so the totals cover exactly the invoices that were made
  // into rows.
  ++totals.items;
  totals.goods += goods;
  totals.category11 += invoice.InvCat11Total;
  totals.category12 += invoice.InvCat12Total;
  totals.subtotal += subtotal;
  totals.tax += invoice.InvTax;
  totals.total += invoice.InvTotal;
}

void InvoiceTotalsRow(const InvoiceTotals& totals, ListCells& cells) {
  cells.Clear();
  // Four empty cells bring the item count under InvCustName, the sixth column, and the sums under
  // their own amounts.
  cells.Plain("TOTALS").Empty().Empty().Empty().Empty();
  std::string items = "NUMBER OF ITEMS: ";
  items.append(field_text::Decimal(totals.items).View());
  cells.Plain(items);
  cells.Money(totals.goods).Money(totals.category11).Money(totals.category12).Money(totals.subtotal);
  cells.Money(totals.tax).Money(totals.total);
}

ListOutcome WriteInvoiceList(const ListSelection& selection, RowWriter& writer) {
  ListOutcome outcome;
  // Ledger of one customer: from the first two letters of its last name, up to the first name
  // beyond them (only as many letters are compared as the last name has).
  std::string startName;
  if (selection.list == ListName::kLedger && selection.customer) {
    // The lookup comes before the header, so that an unknown customer number leaves the output
    // untouched.
    NumberKey = NumberKeyOf(*selection.customer);
    FindCustomerByNumber();
    if (FileStatus != 0) {
      outcome.kind = ListOutcome::Kind::kNoSuchCustomer;
      return outcome;
    }
    // "Smith" gives "SM", and a one-letter name gives just that letter once the blanks are
    // trimmed. A blank last name leaves startName empty, and then the walk runs over the whole
    // index as it does without a customer.
    startName = common::RightTrim(common::UpperCase(CustomerBuffer.CustLastName.substr(0, 2)));
  }
  writer.Header(ListColumns(selection.list));

  const bool receivables = selection.list == ListName::kReceivables;
  // The index and the file name must be chosen alike, because the name is what the outcome reports
  // when the walk finds damage.
  ListWalk walk(receivables ? AccRecIndex : InvNameIndex, receivables ? kAccRecFile : kInvNameFile,
                InvoiceRecordCount());
  // Padded to the full key length. Blanks alone, when there is no startName, are meant to place
  // the walk at the front of the index.
  NameKey = common::PadRight(startName, kNameKeyLength);
  walk.Start(NameKey, InvoiceRecNo);
  ListCells cells;
  InvoiceTotals totals;
  while (walk.Next(NameKey, InvoiceRecNo)) {
    ReadInvoiceRecord();
    if (FileStatus != 0) continue;  // the entry points past the end of the file
    const InvoiceRecord& invoice = InvoiceBuffer;
    if (IsErasedName(invoice.InvCustName) || IsHeaderName(invoice.InvCustName)) continue;
    // This relies on the index being in name order. With "SM", SMYTHE goes on to the next test
    // while SNYDER ends the list. Other customers under "SM" are passed over by Selected, not
    // here. Leaving this way is a normal end, so the totals still follow.
    if (!startName.empty() && common::UpperCase(invoice.InvCustName.substr(0, startName.size())) > startName) break;
    if (!Selected(selection, invoice)) continue;
    InvoiceRow(selection, invoice, cells, totals);
    writer.Row(cells);
    ++outcome.rows;
    if (!writer.Good()) return Stopped(outcome);
    // Spares one further index step once as many entries were stepped as there are records. An
    // entry skipped by a continue above does not get here; for those the limit inside Next ends
    // the loop.
    if (walk.AllRecordsStepped()) break;
  }
  // Totals over part of the invoices would look like complete ones, so a damaged walk returns
  // before they are written.
  if (EndedDamaged(walk.Damaged() ? walk.FileName() : std::string(), outcome)) return outcome;
  InvoiceTotalsRow(totals, cells);
  writer.Totals(cells);
  return outcome;
}

// ---- The aged receivables -----------------------------------------------------------------------

ListOutcome WriteAging(const ListSelection& selection, RowWriter& writer) {
  ListOutcome outcome;
  writer.Header(ListColumns(ListName::kAging));
  // The whole index is walked before the first row is written, so a damaged index shows up only
  // after the lines gathered so far have gone out. They stay in index order; SortByOver90 is not
  // applied here.
  const AgedReceivables aged = AgeReceivables(selection.today);
  ListCells cells;
  for (const AgedCustomer& customer : aged.customers) {
    cells.Clear();
    // The name is still in code page 437 and needs the conversion in Text; the telephone is ASCII
    // and can go in as it is.
    cells.Number(customer.number).Text(customer.name).Plain(customer.telephone);
    for (int64_t band : customer.bands) cells.Money(band);
    cells.Money(customer.total);
    writer.Row(cells);
    ++outcome.rows;
    if (!writer.Good()) return Stopped(outcome);
  }
  if (EndedDamaged(aged.damagedIndex, outcome)) return outcome;
  cells.Clear();
  std::string customers = "NUMBER OF CUSTOMERS: ";
  customers.append(field_text::Decimal(static_cast<int64_t>(aged.customers.size())).View());
  // The empty cell stands for the telephone column, so that the sums fall under the bands.
  cells.Plain("TOTALS").Plain(customers).Empty();
  for (int64_t band : aged.bands) cells.Money(band);
  cells.Money(aged.total);
  writer.Totals(cells);
  return outcome;
}

// ---- The customer lists -------------------------------------------------------------------------

void Telephone(ListCells& cells, int16_t area, int32_t number, std::string_view extension) {
  // As the record CSV files write them: an area code with its leading zero, "NNN-NNNN"; empty for 0.
  cells.Plain(field_text::AreaCodeField(area).View()).Plain(field_text::PhoneField(number).View()).Text(extension);
}

// The order follows kDirectoryColumns, where each Telephone call fills three columns: area code,
// number and extension.
void DirectoryRow(const CustomerRecord& c, ListCells& cells) {
  cells.Number(c.CustNumber).Text(c.CustLastName).Text(c.CustFirstName).Text(c.CustAddress1).Text(c.CustAddress2);
  cells.Text(c.CustCity).Text(c.CustState).Text(c.CustZip).Text(c.CustAddress3);
  Telephone(cells, c.CustArea1, c.CustPhone1, c.CustExt1);
  Telephone(cells, c.CustArea2, c.CustPhone2, c.CustExt2);
  cells.Date(c.CustLastSale).Money(c.CustTotalBusiness).Text(c.CustComment);
}

void TelephoneRow(const CustomerRecord& c, ListCells& cells) {
  cells.Number(c.CustNumber).Text(c.CustLastName).Text(c.CustFirstName);
  Telephone(cells, c.CustArea1, c.CustPhone1, c.CustExt1);
  Telephone(cells, c.CustArea2, c.CustPhone2, c.CustExt2);
}

// The five lines of the customer's mailing label: the name; the two address lines; the city, the
// state and the ZIP code; the last address line. Without a first address line the others move up.
void LabelRow(const CustomerRecord& c, ListCells& cells) {
  // The stored fields come first, unchanged by the label layout; the five label lines are appended
  // after them.
  cells.Number(c.CustNumber).Text(c.CustFirstName).Text(c.CustLastName).Text(c.CustAddress1).Text(c.CustAddress2);
  cells.Text(c.CustCity).Text(c.CustState).Text(c.CustZip).Text(c.CustAddress3);
  const std::string_view first = field_text::Trimmed(c.CustFirstName);
  std::string name(first);
  if (!first.empty()) name += ' ';
  name.append(field_text::Trimmed(c.CustLastName));
  const std::string_view state = field_text::Trimmed(c.CustState);
  std::string place(field_text::Trimmed(c.CustCity));
  // TAMPA, FL and 33601 make "TAMPA, FL 33601"; without a state the comma goes too, giving "TAMPA
  // 33601".
  if (!state.empty()) place.append(",").append(" ").append(state);
  place.append(" ").append(field_text::Trimmed(c.CustZip));
  // These are views, so place must stay alive and unchanged until the cells are appended below.
  std::array<std::string_view, 4> lines = {c.CustAddress1, c.CustAddress2, place, field_text::Trimmed(c.CustAddress3)};
  // The empty view at the end keeps the row at five label lines, which the columns Line1 to Line5
  // require.
  if (field_text::Trimmed(c.CustAddress1).empty()) lines = {c.CustAddress2, place, field_text::Trimmed(c.CustAddress3), {}};
  cells.Text(name);
  for (std::string_view line : lines) cells.Text(line);
}

ListOutcome WriteCustomerList(const ListSelection& selection, RowWriter& writer) {
  ListOutcome outcome;
  writer.Header(ListColumns(selection.list));
  ListWalk walk(CustNameIndex, kCustNameFile, CustomerRecordCount());
  // A key of blanks starts the walk ahead of the names, so that the list takes in every customer.
  NameKey.assign(kNameKeyLength, ' ');
  walk.Start(NameKey, CustomerRecNo);
  ListCells cells;
  while (walk.Next(NameKey, CustomerRecNo)) {
    ReadCustomerRecord();
    // An entry whose record cannot be read is passed over and not counted as a row.
    if (FileStatus != 0) continue;
    const CustomerRecord& customer = CustomerBuffer;
    if (IsHeaderName(customer.CustLastName) || IsErasedName(customer.CustLastName)) continue;
    cells.Clear();
    // Just one of these three tests can hold, and it fills the row for the header written above.
    if (selection.list == ListName::kDirectory) DirectoryRow(customer, cells);
    if (selection.list == ListName::kTelephone) TelephoneRow(customer, cells);
    if (selection.list == ListName::kLabels) LabelRow(customer, cells);
    writer.Row(cells);
    ++outcome.rows;
    if (!writer.Good()) return Stopped(outcome);
    if (walk.AllRecordsStepped()) break;
  }
  // The result is not needed, as these lists have no totals row to hold back; the call only marks
  // the outcome as damaged.
  EndedDamaged(walk.Damaged() ? walk.FileName() : std::string(), outcome);
  return outcome;
}

}  // namespace

std::optional<ListName> ListNameOf(std::string_view word) {
  for (const NamedList& named : kLists) {
    if (named.name == word) return named.list;
  }
  return std::nullopt;
}

std::string_view ListNameText(ListName list) {
  for (const NamedList& named : kLists) {
    if (named.list == list) return named.name;
  }
  return {};
}

std::string ListNames() {
  std::string names;
  // The separator goes in front of every name but the first, so none is left over at the end.
  for (const NamedList& named : kLists) names.append(names.empty() ? "" : ", ").append(named.name);
  return names;
}

std::span<const ListColumn> ListColumns(ListName list) {
  switch (list) {
    case ListName::kLedger:
    case ListName::kPaid:
      return kLedgerColumns;
    case ListName::kReceivables:
      return kReceivableColumns;
    case ListName::kAging:
      return kAgingColumns;
    case ListName::kDirectory:
      return kDirectoryColumns;
    case ListName::kTelephone:
      return kTelephoneColumns;
    case ListName::kLabels:
      return kLabelColumns;
  }
  // Reached only by a value outside the enumeration; the empty span then means no columns.
  return {};
}

ListOutcome WriteList(const ListSelection& selection, RowWriter& writer) {
  switch (selection.list) {
    case ListName::kAging:
      return WriteAging(selection, writer);
    case ListName::kDirectory:
    case ListName::kTelephone:
    case ListName::kLabels:
      return WriteCustomerList(selection, writer);
    // The ledger, receivables and paid lists share one function, which tells them apart by
    // selection.list.
    default:
      return WriteInvoiceList(selection, writer);
  }
}

}  // namespace store::lists
