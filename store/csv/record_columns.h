// Inside the record CSV files: the columns of each kind of record as fields of the record's bytes
// (where each lies in the record and what form its text has), read straight into the bytes of a
// record and written straight from them, with no text of its own for any field.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace store::csv_columns {

enum class Form : uint8_t {
  kInt16,     // a whole number from low to high
  kInt32,
  kText,      // width characters of code page 437, UTF-8 in the file
  kMoney,     // cents
  kDate,      // a date key
  kQuantity,  // a quantity or its code (int16)
  kAreaCode,  // int16
  kPhone,     // int32
  kRate,      // float
};

struct Column {
  std::string name;
  bool required = false;
  Form form = Form::kInt32;
  uint16_t at = 0;     // the field's offset in the record
  uint16_t width = 0;  // texts: the characters
  int64_t low = 0, high = 0;  // whole numbers: the range read
};

const std::vector<Column>& CustomerColumns();
const std::vector<Column>& InvoiceColumns();

// Reads text as the field of the column into record: true, or false with what is wrong in fault.
bool ReadField(const Column& column, std::string_view text, std::span<uint8_t> record, std::string& fault);
// Adds the field's CSV form to a row (quoted where it must be).
void AppendField(const Column& column, std::span<const uint8_t> record, std::string& row);
// The field's text, as CSV unquotes it.
std::string FieldText(const Column& column, std::span<const uint8_t> record);

}  // namespace store::csv_columns
