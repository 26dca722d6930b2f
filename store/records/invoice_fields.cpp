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
  if (cents == 0) return "0";
  const bool negative = cents < 0;
  const uint64_t magnitude = negative ? static_cast<uint64_t>(-(cents + 1)) + 1 : static_cast<uint64_t>(cents);
  uint64_t units = magnitude / 100;
  const auto hundredths = static_cast<int>(magnitude % 100);
  // Written from the end: the hundredths without a trailing zero, the point, the units.
  char text[24];
  size_t start = sizeof text;
  if (hundredths != 0) {
    if (hundredths % 10 != 0) text[--start] = static_cast<char>('0' + hundredths % 10);
    text[--start] = static_cast<char>('0' + hundredths / 10);
    text[--start] = '.';
  }
  for (; units > 0; units /= 10) text[--start] = static_cast<char>('0' + units % 10);
  if (negative) text[--start] = '-';
  return std::string(text + start, sizeof text - start);
}

void BuildInvoiceFields(InvoiceRecord& record, InvoiceFieldTable& fields) {
  // Each text is written trimmed over the one the table holds, whose storage it reuses.
  auto set = [&fields](int i, std::string_view text) {
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
      fields[i].clear();
      return;
    }
    fields[i].assign(text.substr(start, text.find_last_not_of(' ') - start + 1));
  };
  auto number = [&set](int i, int64_t value) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    set(i, std::string_view(digits, static_cast<size_t>(end - digits)));
  };
  number(1, record.InvNumber);
  number(2, record.InvEmployee);
  number(3, record.InvCustNumber);
  set(4, record.InvCustName);
  for (char& c : fields[4]) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  set(5, common::DateText(record.InvDate));
  set(6, common::DateText(record.InvPaidDate));
  set(7, record.InvReference);
  for (int k = 1; k <= kInvoiceComments; ++k) set(7 + k, record.InvComment[static_cast<size_t>(k - 1)]);
  for (int k = 1; k <= kInvoiceItems; ++k) {
    const InvoiceItem& item = record.InvItem[static_cast<size_t>(k - 1)];
    set(ItemQuantField(k), QuantityText(item.ItemQuant));
    set(ItemDescField(k), item.ItemDesc);
    set(ItemPriceField(k), CentsText(item.ItemPrice));
    number(ItemCatField(k), item.ItemCat);
    set(ItemTotalField(k), CentsText(item.ItemTotal));
  }
  for (int k = 1; k <= 10; ++k) set(62 + k, CentsText(record.InvCatTotal[static_cast<size_t>(k - 1)]));
  record.InvSubtotal = SubtotalOf(record);
  set(73, CentsText(record.InvSubtotal));
  set(74, CentsText(record.InvCat11Total));
  set(75, CentsText(record.InvCat12Total));
  set(76, RateText(record.InvTaxRate));
  set(77, CentsText(record.InvTax));
  set(78, CentsText(record.InvTotal));
  number(79, record.InvTerms);
  set(80, "0");
  set(81, "0");
}

InvoiceFieldTable BuildInvoiceFields(InvoiceRecord& record) {
  InvoiceFieldTable fields;
  BuildInvoiceFields(record, fields);
  return fields;
}

}  // namespace store
