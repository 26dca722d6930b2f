/*
 * Describes the CSV columns of customer and invoice records as places in the record's bytes, and
 * moves single fields between text and those bytes. Two tables, each built once on first use, give
 * every column its name, form, offset and either a width or a range. ReadField and AppendField
 * pick the conversion by the column's form and reach the bytes by its offset alone, so a wrong
 * offset in a table would quietly read or write a neighbouring field. The order of a table is the
 * order of the columns and need not follow the order of the bytes.
 */
#include "store/csv/record_columns.h"

#include <charconv>

#include "store/csv/csv.h"
#include "store/csv/csv_fields.h"
#include "store/records/customer_record.h"
#include "store/records/field_text.h"
#include "store/records/invoice_record.h"
#include "store/records/record_bytes.h"
#include "store/records/record_fields.h"
#include "store/records/record_keys.h"

namespace store::csv_columns {
namespace {

namespace f = csv_fields;

// For the two whole-number forms, which use low and high. The width stays 0 because the form
// already tells how many bytes are written. Offsets are narrowed to 16 bits and so must stay below
// 65536.
Column Number(std::string name, Form form, size_t at, int64_t low, int64_t high, bool required = false) {
  return {std::move(name), required, form, static_cast<uint16_t>(at), 0, low, high};
}
// For the other forms. Only kText uses the width, and the range is left 0 because ReadField looks
// at it for whole numbers alone.
Column Field(std::string name, Form form, size_t at, size_t width = 0, bool required = false) {
  return {std::move(name), required, form, static_cast<uint16_t>(at), static_cast<uint16_t>(width), 0, 0};
}

// The offsets must agree with the layout of an encoded customer record. Texts lie end to end:
// CustLastName at 12 with 30 characters ends at 42, where CustFirstName starts. CustLastSale and
// CustTotalBusiness are the last columns although their bytes, at 4 and 8, come right after the
// number.
std::vector<Column> MakeCustomerColumns() {
  return {
      Number("CustNumber", Form::kInt32, 0, 0, kLargestCustomerNumber, true),
      Field("CustLastName", Form::kText, 12, 30, true),
      Field("CustFirstName", Form::kText, 42, 20),
      Field("CustAddress1", Form::kText, 62, 30),
      Field("CustAddress2", Form::kText, 92, 30),
      Field("CustCity", Form::kText, 122, 20),
      Field("CustState", Form::kText, 142, 2),
      Field("CustZip", Form::kText, 144, 10),
      Field("CustAddress3", Form::kText, 154, 15),
      Field("CustArea1", Form::kAreaCode, 169),
      Field("CustPhone1", Form::kPhone, 171),
      Field("CustExt1", Form::kText, 175, 6),
      Field("CustArea2", Form::kAreaCode, 181),
      Field("CustPhone2", Form::kPhone, 183),
      Field("CustExt2", Form::kText, 187, 6),
      Field("CustComment", Form::kText, 193, 67),
      Field("CustLastSale", Form::kDate, 4),
      Field("CustTotalBusiness", Form::kMoney, 8),
  };
}

std::vector<Column> MakeInvoiceColumns() {
  namespace at = invoice_at;
  std::vector<Column> columns = {
      Number("InvNumber", Form::kInt32, at::InvNumber, 0, INT32_MAX, true),
      Number("InvEmployee", Form::kInt16, at::InvEmployee, 0, 32767),
      Number("InvCustNumber", Form::kInt32, at::InvCustNumber, -1, kLargestCustomerNumber, true),
      Field("InvCustName", Form::kText, at::InvCustName, kInvCustNameWidth, true),
      Field("InvDate", Form::kDate, at::InvDate, 0, true),
      Field("InvPaidDate", Form::kDate, at::InvPaidDate),
      Field("InvReference", Form::kText, at::InvReference, kInvReferenceWidth),
  };
  // The comments lie one after another, kInvCommentWidth bytes apart; InvComment3 starts two
  // widths after the first.
  for (size_t k = 0; k < kInvoiceComments; ++k) {
    columns.push_back(Field("InvComment" + std::to_string(k + 1), Form::kText, at::InvComment + kInvCommentWidth * k,
                            kInvCommentWidth));
  }
  for (size_t k = 0; k < kInvoiceItems; ++k) {
    std::string item = "Item" + std::to_string(k + 1);
    // Start of item k. Inside an item the quantity takes bytes 0 and 1, the description starts at
    // 2, the price at 32, the category at 36 and the total at 38, whose four bytes end at 42.
    size_t place = at::InvItem + kInvItemSize * k;
    columns.push_back(Field(item + "Quant", Form::kQuantity, place));
    columns.push_back(Field(item + "Desc", Form::kText, place + 2, kItemDescWidth));
    columns.push_back(Field(item + "Price", Form::kMoney, place + 32));
    columns.push_back(Number(item + "Cat", Form::kInt16, place + 36, 0, 12));
    columns.push_back(Field(item + "Total", Form::kMoney, place + 38));
  }
  // Money is held in four bytes, so InvCatTotal3 (k = 2) lies 8 bytes after the first.
  for (size_t k = 0; k < 10; ++k) {
    columns.push_back(Field("InvCatTotal" + std::to_string(k + 1), Form::kMoney, at::InvCatTotal + 4 * k));
  }
  columns.push_back(Field("InvSubtotal", Form::kMoney, at::InvSubtotal));
  columns.push_back(Field("InvCat11Total", Form::kMoney, at::InvCat11Total));
  columns.push_back(Field("InvCat12Total", Form::kMoney, at::InvCat12Total));
  columns.push_back(Field("InvTaxRate", Form::kRate, at::InvTaxRate));
  columns.push_back(Field("InvTax", Form::kMoney, at::InvTax));
  columns.push_back(Field("InvTotal", Form::kMoney, at::InvTotal));
  // 1 to 10 name a terms text; 0 or less is none, as the record files allow.
  columns.push_back(Number("InvTerms", Form::kInt16, at::InvTerms, INT16_MIN, 10));
  // The full int32_t range: no value that fits the field is refused.
  columns.push_back(Number("InvSpare1", Form::kInt32, at::InvSpare1, INT32_MIN, INT32_MAX));
  columns.push_back(Number("InvSpare2", Form::kInt32, at::InvSpare2, INT32_MIN, INT32_MAX));
  return columns;
}

// A whole number of the column's range, written where the old reading of the same column wrote it:
// a number column keeps its old bytes when the text is wrong.
bool ReadWhole(const Column& column, std::string_view text, record_bytes::Writer& out, std::string& fault) {
  int64_t value = 0;
  fault = f::ReadNumber(text, column.low, column.high, value);
  if (!fault.empty()) return false;
  // The column's range must fit the form, as the casts do not check. The kInt16 columns keep to
  // this; InvTerms, for one, runs from INT16_MIN to 10.
  if (column.form == Form::kInt16) {
    out.Int16(column.at, static_cast<int16_t>(value));
  } else {
    out.Int32(column.at, static_cast<int32_t>(value));
  }
  return true;
}

// The longest int64_t, with its sign, has 20 characters, so 24 are enough and to_chars cannot run
// out of room. It writes no terminating null; the returned pointer marks the end.
void AppendNumber(std::string& row, int64_t value) {
  char digits[24];
  row.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

const std::vector<Column>& CustomerColumns() {
  static const std::vector<Column> columns = MakeCustomerColumns();
  return columns;
}

const std::vector<Column>& InvoiceColumns() {
  static const std::vector<Column> columns = MakeInvoiceColumns();
  return columns;
}

// Go by the returned value and not by fault: a sound amount of money returns true without touching
// fault, which may still hold the text of an earlier column. The numeric forms are read into a
// local first and reach the record only when sound, so a faulty text leaves their bytes as they
// were.
bool ReadField(const Column& column, std::string_view text, std::span<uint8_t> record, std::string& fault) {
  record_bytes::Writer out(record);
  switch (column.form) {
    case Form::kInt16:
    case Form::kInt32:
      return ReadWhole(column, text, out, fault);
    case Form::kText:
      return f::ReadTextInto(text, column.width, record.data() + column.at, fault);
    case Form::kMoney: {
      int32_t cents = 0;
      // The usual case gets by without a fault string. Only a text that ParseMoney refuses goes on
      // to ReadMoney, which is called for its message; the amount is not stored then.
      if (f::ParseMoney(text, cents)) {
        out.Int32(column.at, cents);
        return true;
      }
      fault = f::ReadMoney(text, cents);
      return false;
    }
    case Form::kDate: {
      int32_t key = 0;
      fault = f::ReadDate(text, key);
      if (fault.empty()) out.Int32(column.at, key);
      return fault.empty();
    }
    case Form::kQuantity: {
      int16_t quantity = 0;
      fault = f::ReadQuantity(text, quantity);
      if (fault.empty()) out.Int16(column.at, quantity);
      return fault.empty();
    }
    case Form::kAreaCode: {
      int16_t area = 0;
      fault = f::ReadAreaCode(text, area);
      if (fault.empty()) out.Int16(column.at, area);
      return fault.empty();
    }
    case Form::kPhone: {
      int32_t phone = 0;
      fault = f::ReadPhone(text, phone);
      if (fault.empty()) out.Int32(column.at, phone);
      return fault.empty();
    }
    case Form::kRate: {
      float rate = 0;
      fault = f::ReadRate(text, rate);
      if (fault.empty()) out.Float(column.at, rate);
      return fault.empty();
    }
  }
  // Each form returns inside the switch, so this is reached only with a value that is none of the
  // named forms.
  return false;
}

// Adds the field alone; commas and the line end are left to the caller.
void AppendField(const Column& column, std::span<const uint8_t> record, std::string& row) {
  const record_bytes::Reader in(record);
  switch (column.form) {
    case Form::kInt16:
      AppendNumber(row, in.Int16(column.at));
      return;
    case Form::kInt32:
      AppendNumber(row, in.Int32(column.at));
      return;
    case Form::kText:
      // The field in the record has a fixed width, so its length comes from the column and not
      // from a terminating null.
      f::AppendText(row, std::string_view(reinterpret_cast<const char*>(record.data() + column.at), column.width));
      return;
    case Form::kMoney:
      f::AppendMoney(row, in.Int32(column.at));
      return;
    case Form::kDate:
      f::AppendDate(row, in.Int32(column.at));
      return;
    case Form::kQuantity: {
      int16_t quantity = in.Int16(column.at);
      // Numbers from 0 up are added as digits without making a string. Negative ones stand for
      // codes and get their text from QuantityText.
      if (quantity >= 0) {
        AppendNumber(row, quantity);
      } else {
        row += QuantityText(quantity);
      }
      return;
    }
    case Form::kAreaCode:
      row += f::WriteAreaCode(in.Int16(column.at));
      return;
    case Form::kPhone:
      // The view is used up within this statement, while the object it looks into still lives; it
      // must not be kept beyond it.
      row += field_text::PhoneField(in.Int32(column.at)).View();
      return;
    case Form::kRate:
      row += f::WriteRate(in.Float(column.at));
      return;
  }
}

std::string FieldText(const Column& column, std::span<const uint8_t> record) {
  // Text cannot go through AppendField here, as that would add the quotes a CSV row needs. The
  // other forms share its conversion.
  if (column.form == Form::kText) {
    return f::WriteText(std::string_view(reinterpret_cast<const char*>(record.data() + column.at), column.width));
  }
  std::string text;
  AppendField(column, record, text);
  return text;
}

}  // namespace store::csv_columns
