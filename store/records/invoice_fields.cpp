// InvoiceFields: one invoice as texts.
#include <charconv>

#include "common/console.h"
#include "common/formats.h"
#include "store/records/record_fields.h"

namespace store {
namespace {

// The tax rate as a plain decimal without a leading zero (".05").
std::string RateText(float rate) {
  char text[64];
  auto [end, error] = std::to_chars(text, text + sizeof text, rate, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  std::string result(text, end);
  if (result.starts_with("0.")) result.erase(0, 1);
  if (result.starts_with("-0.")) result.erase(1, 1);
  return result;
}

// The twelve category amounts added as the 32-bit numbers of the file.
int32_t SubtotalOf(const InvoiceRecord& record) {
  uint32_t sum = 0;
  for (int32_t amount : record.InvCatTotal) sum += static_cast<uint32_t>(amount);
  sum += static_cast<uint32_t>(record.InvCat11Total);
  sum += static_cast<uint32_t>(record.InvCat12Total);
  return static_cast<int32_t>(sum);
}

}  // namespace

std::string QuantityText(int16_t quantity) {
  std::string text = std::to_string(quantity);
  if (text[0] != '-' || text.size() < 2) return text;
  size_t point = static_cast<size_t>(text[1] - '0');
  std::string digits = text.substr(2, 5);
  size_t before = std::min(point > 0 ? point - 1 : 0, digits.size());
  return digits.substr(0, before) + "." + digits.substr(before);
}

std::string CentsText(int64_t cents) {
  bool negative = cents < 0;
  uint64_t magnitude = negative ? static_cast<uint64_t>(-(cents + 1)) + 1 : static_cast<uint64_t>(cents);
  uint64_t units = magnitude / 100;
  auto hundredths = static_cast<int>(magnitude % 100);
  std::string text = negative ? "-" : "";
  if (units > 0) text += std::to_string(units);
  if (hundredths != 0) {
    text += '.';
    text += static_cast<char>('0' + hundredths / 10);
    if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
  }
  if (magnitude == 0) text = "0";
  return text;
}

InvoiceFieldTable BuildInvoiceFields(InvoiceRecord& record) {
  InvoiceFieldTable fields;
  fields[1] = std::to_string(record.InvNumber);
  fields[2] = std::to_string(record.InvEmployee);
  fields[3] = std::to_string(record.InvCustNumber);
  fields[4] = common::UpperCase(record.InvCustName);
  fields[5] = common::DateText(record.InvDate);
  fields[6] = common::DateText(record.InvPaidDate);
  fields[7] = record.InvReference;
  for (int k = 1; k <= kInvoiceComments; ++k) fields[7 + k] = record.InvComment[static_cast<size_t>(k - 1)];
  for (int k = 1; k <= kInvoiceItems; ++k) {
    const InvoiceItem& item = record.InvItem[static_cast<size_t>(k - 1)];
    fields[ItemQuantField(k)] = QuantityText(item.ItemQuant);
    fields[ItemDescField(k)] = item.ItemDesc;
    fields[ItemPriceField(k)] = CentsText(item.ItemPrice);
    fields[ItemCatField(k)] = std::to_string(item.ItemCat);
    fields[ItemTotalField(k)] = CentsText(item.ItemTotal);
  }
  for (int k = 1; k <= 10; ++k) fields[62 + k] = CentsText(record.InvCatTotal[static_cast<size_t>(k - 1)]);
  record.InvSubtotal = SubtotalOf(record);
  fields[73] = CentsText(record.InvSubtotal);
  fields[74] = CentsText(record.InvCat11Total);
  fields[75] = CentsText(record.InvCat12Total);
  fields[76] = RateText(record.InvTaxRate);
  fields[77] = CentsText(record.InvTax);
  fields[78] = CentsText(record.InvTotal);
  fields[79] = std::to_string(record.InvTerms);
  fields[80] = "0";
  fields[81] = "0";
  for (int i = 1; i <= kInvoiceFieldCount; ++i) fields[i] = common::Trim(fields[i]);
  return fields;
}

}  // namespace store
